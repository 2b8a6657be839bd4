#pragma once
// Draws the widgets and the immediate-mode GUI pass with Dear ImGui draw lists, under the
// developer tools: canvases in sorting order, each tree in hierarchy order (later on top),
// scroll views clipping their content, open drop-down lists over everything of their canvas.
#include <string>
#include <vector>

#include "engine/scene/world.h"

struct ImFont;
struct ImDrawList;

namespace engine {

class TextureLibrary;
class Text;
struct Rect;
struct GuiStyle;

// The DejaVu faces at a few sizes (Latin, Cyrillic and the usual punctuation), loaded into
// ImGui's font atlas; text picks the nearest size and scales it.
class UiFonts {
 public:
  // Call before the atlas is built (before the renderer backend makes its font texture).
  void Load();
  // Builds the atlas and gives it to the GPU as a single-channel texture, in place of the
  // backend's RGBA one (a quarter of the memory), then frees the atlas's pixels on the CPU.
  // Needs the GL context current; ReleaseAtlas before the context goes.
  void UploadAtlas();
  void ReleaseAtlas();
  ImFont* Pick(float pixels, bool bold) const;
  bool loaded() const { return !regular_.empty(); }

 private:
  struct Face {
    float size;
    ImFont* font;
  };
  std::vector<Face> regular_, bold_;
  std::vector<char> regularData_, boldData_;  // the faces' files while the atlas is built
  unsigned int atlas_ = 0;                    // GL texture name
};

// A text broken into the lines the painter draws: at newlines, and at the box's width when
// wrapping. Each line is a range of the text and its width in pixels.
struct TextLine {
  const char* begin;
  const char* end;
  float width;
};
struct TextLines {
  std::vector<TextLine> lines;
  float lineHeight = 0;
  float height() const { return lineHeight * static_cast<float>(lines.size()); }
  float widest() const;
};
// Needs the fonts loaded and their atlas built (the window does both; a test may build the
// atlas without a GPU through ImGui's own font atlas).
TextLines BreakText(const UiFonts& fonts, const std::string& text, float pixels, bool bold, float width, bool wrap);

class ImGuiPainter {
 public:
  ImGuiPainter(TextureLibrary& textures, UiFonts& fonts) : textures_(textures), fonts_(fonts) {}
  // Draws the world's widgets and this frame's GUI pass for a screen of this size (pixels).
  void Paint(const World& world, int screenWidth, int screenHeight);

 private:
  void PaintObject(const SceneObject& o, float alpha, float scale);
  void PaintOpenLists(const World& world);
  void PaintGuiPass();
  void DrawText(const std::string& text, const Rect& screenRect, float pixels, bool bold, int alignment, bool wrap,
                unsigned color);

  TextureLibrary& textures_;
  UiFonts& fonts_;
  ImDrawList* list_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
