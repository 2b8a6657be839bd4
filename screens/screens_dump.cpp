#include "screens/screens_dump.h"

#include "engine/core/state_dump.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "screens/gui_manager.h"

namespace wrenchly {
namespace {

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Screens, popups and overlays: the screens' root's own children, and the panels inside them
// that show on their own (the orders screen, its details, confirmations).
bool IsScreenLevel(const engine::SceneObject& object, const engine::SceneObject& root) {
  // A control is never a screen, whatever its name ("AllDetails" is a filter button).
  if (object.GetComponent<engine::Selectable>()) return false;
  const engine::Transform* parent = object.transform().parent();
  if (parent && &parent->gameObject() == &root) return true;
  const std::string& n = object.name();
  return EndsWith(n, "Screen") || EndsWith(n, "Popup") || EndsWith(n, "Details") || EndsWith(n, "ConfirmPanel") ||
         n == "Popup";
}

void Walk(const engine::SceneObject& object, const engine::SceneObject& root, nlohmann::json& out) {
  if (!object.activeInHierarchy()) return;
  if (&object != &root && IsScreenLevel(object, root) && !object.name().ends_with("Template"))
    out["shown"].push_back(object.name());
  if (auto* text = object.GetComponent<engine::Text>(); text && text->enabled()) out["labels"][object.Path()] = text->text;
  // Every control a player presses: buttons, and toggles such as the inventory's this-car switch.
  if (auto* control = object.GetComponent<engine::Selectable>()) out["buttons"][object.Path()] = control->IsInteractable();
  const engine::Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).gameObject(), root, out);
}

}  // namespace

void RegisterScreensDump() {
  engine::StateDump::Register("screens", [](engine::World& world) {
    nlohmann::json out = {{"shown", nlohmann::json::array()},
                          {"labels", nlohmann::json::object()},
                          {"buttons", nlohmann::json::object()}};
    GuiManager* gui = GuiManager::Instance(world);
    if (gui) Walk(gui->gameObject(), gui->gameObject(), out);
    return out;
  });
}

}  // namespace wrenchly
