#pragma once
// Pictures on the GPU by name: content pictures (PNG and the like, read once) and offscreen
// render targets (a camera's target, a car picture or a part icon rendered once and kept).
#include <functional>
#include <map>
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

 private:
  std::map<std::string, GlTexture, std::less<>> files_;
  std::map<std::string, RenderTarget, std::less<>> targets_;
};

// Makes (or remakes at a new size) a colour + depth framebuffer.
void ResizeTarget(RenderTarget& target, int width, int height);
void DeleteTarget(RenderTarget& target);
// A picture drawn once and kept needs its depth only while it is drawn: a car's card picture
// gives back as much memory again as its colours take.
void AttachDepth(RenderTarget& target);
void DropDepth(RenderTarget& target);

}  // namespace engine
