#pragma once
// Pictures on the GPU by name: content pictures (PNG and the like, read once) and offscreen
// render targets (a camera's target, a car picture or a part icon rendered once and kept).
// A picture no frame has asked for in a while is given back, and read or drawn again when
// asked for next: the orders board's car pictures are not kept through a test drive.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl_api.h"

namespace engine {

struct GlTexture {
  GLuint id = 0;
  int width = 0, height = 0;
  bool bottomUp = false;  // rendered pictures have their first row at the bottom
};

struct RenderTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

class TextureLibrary {
 public:
  TextureLibrary() = default;
  ~TextureLibrary();
  TextureLibrary(const TextureLibrary&) = delete;
  TextureLibrary& operator=(const TextureLibrary&) = delete;

  // A picture by name: a render target of that name, else a content file, else what
  // `makeMissing` rendered under that name; null texture (with one warning per name) when
  // none of them has it.
  GlTexture Find(std::string_view name);
  // Asked once per name that is neither a render target nor a content file; answers whether
  // it made a render target of that name.
  std::function<bool(std::string_view name)> makeMissing;
  // The render target of that name, made or resized to the size asked for.
  RenderTarget& Target(std::string_view name, int width, int height);
  const RenderTarget* FindTarget(std::string_view name) const;
  // RGBA rows of a render target, bottom row first; empty when there is no such target.
  std::vector<unsigned char> ReadTarget(std::string_view name) const;

  // Counts a frame drawn. Pictures that neither Find nor Target was asked for during the last
  // `idleFramesKept` frames are given back (a name that has no picture is kept, so that it is
  // warned about once). Call between frames, once the frame's draws are done.
  void EndFrame();
  long idleFramesKept = 300;  // five seconds at 60 frames a second

 private:
  struct FileEntry {
    GlTexture texture;
    long lastAsked = 0;
  };
  struct TargetEntry {
    RenderTarget target;
    long lastAsked = 0;
  };
  // A content file's picture (or a memory picture's), uploaded; a null texture with a warning
  // when there is none that can be read.
  GlTexture Load(std::string_view name, const std::optional<std::filesystem::path>& file);

  std::map<std::string, FileEntry, std::less<>> files_;
  std::map<std::string, TargetEntry, std::less<>> targets_;
  long frame_ = 0;
};

// Makes (or remakes at a new size) a colour + depth framebuffer.
void ResizeTarget(RenderTarget& target, int width, int height);
void DeleteTarget(RenderTarget& target);
// A picture drawn once and kept needs its depth only while it is drawn: a car's card picture
// gives back as much memory again as its colours take.
void AttachDepth(RenderTarget& target);
void DropDepth(RenderTarget& target);

}  // namespace engine
