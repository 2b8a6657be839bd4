/*
 * Records immediate-mode drawing calls in one process-wide list, which the painter later replays
 * in order. The current rotation lives beside the list and is stamped on each command as it is
 * pushed.
 */
#include "engine/ui/gui.h"

namespace engine {
namespace {
struct GuiState {
  std::vector<GuiCommand> commands;
  float rotation = 0;
  Vector2 pivot;
};
GuiState& State() {
  static GuiState s;
  return s;
}
}  // namespace

// Overwrites the command's rotation and pivot with the current ones, so a later turn leaves
// commands already recorded as they were.
void Gui::Push(GuiCommand c) {
  c.rotation = State().rotation;
  c.pivot = State().pivot;
  State().commands.push_back(std::move(c));
}

void Gui::Label(Rect rect, std::string_view text, const GuiStyle& style) {
  GuiCommand c;
  c.kind = GuiCommand::Label;
  c.rect = rect;
  c.text = text;
  c.style = style;
  Push(std::move(c));
}

void Gui::DrawTexture(Rect rect, std::string_view picture, Color tint) {
  GuiCommand c;
  c.kind = GuiCommand::Texture;
  c.rect = rect;
  c.text = picture;
  c.color = tint;
  Push(std::move(c));
}

void Gui::Box(Rect rect, Color fill) {
  GuiCommand c;
  c.kind = GuiCommand::Box;
  c.rect = rect;
  c.color = fill;
  Push(std::move(c));
}

void Gui::RotateAroundPivot(float degrees, Vector2 pivot) {
  // Turns add up, as nested dials expect; the pivot is the latest one.
  State().rotation += degrees;
  State().pivot = pivot;
}

void Gui::ResetRotation() { State().rotation = 0; }

const std::vector<GuiCommand>& Gui::Commands() { return State().commands; }

void Gui::BeginFrame() {
  State().commands.clear();
  // A rotation left on by the last frame must not tilt this one.
  State().rotation = 0;
}

}  // namespace engine
