#pragma once
// The immediate-mode GUI pass: components draw here from their OnGUI callback (a label in a
// rectangle, a picture, a dial turned about a point). Coordinates are screen pixels from the
// top-left corner. The calls of a frame are kept as a list: the window draws it, headless runs
// let tests read it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphics.h"

namespace engine {

struct GuiStyle {
  float fontSize = 20;  // pixels
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;
  bool bold = false;
};

struct GuiCommand {
  enum Kind { Label, Texture, Box } kind = Label;
  Rect rect;  // top-left origin, before the rotation
  std::string text;     // label text or picture name
  GuiStyle style;
  Color color = Color::White();  // tint of a picture or fill of a box
  float rotation = 0;   // degrees, clockwise on screen
  Vector2 pivot;        // what the rotation turns about (top-left origin)
};

class Gui {
 public:
  static void Label(Rect rect, std::string_view text, const GuiStyle& style = {});
  static void DrawTexture(Rect rect, std::string_view picture, Color tint = Color::White());
  static void Box(Rect rect, Color fill);
  // Turns everything drawn after it about `pivot` until ResetRotation (or the next frame).
  static void RotateAroundPivot(float degrees, Vector2 pivot);
  static void ResetRotation();

  // The frame's calls, in order; the event system clears them as a frame begins to draw.
  static const std::vector<GuiCommand>& Commands();
  static void BeginFrame();

 private:
  static void Push(GuiCommand c);
};

}  // namespace engine
