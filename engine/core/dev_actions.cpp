/*
 * Keeps named actions in one process-wide list, which Register, Unregister and Run search by name.
 */
#include "engine/core/dev_actions.h"

#include <algorithm>

namespace engine {

// A function-local static is built on first use, so Register works even while other static objects
// are being set up.
std::vector<std::pair<std::string, DevActions::Action>>& DevActions::Actions() {
  static std::vector<std::pair<std::string, Action>> actions;
  return actions;
}

void DevActions::Register(const std::string& name, Action action) {
  auto& actions = Actions();
  auto it = std::find_if(actions.begin(), actions.end(), [&](const auto& a) { return a.first == name; });
  if (it != actions.end()) it->second = std::move(action);
  else actions.emplace_back(name, std::move(action));
}

void DevActions::Unregister(const std::string& name) {
  std::erase_if(Actions(), [&](const auto& a) { return a.first == name; });
}

const std::vector<std::pair<std::string, DevActions::Action>>& DevActions::All() { return Actions(); }

bool DevActions::Run(const std::string& name, World& world) {
  // A copy: the action may register or unregister actions while it runs.
  auto actions = Actions();
  // An entry with an empty action is passed over, and the result is then false as for an unknown
  // name.
  for (auto& [actionName, action] : actions)
    if (actionName == name && action) {
      action(world);
      return true;
    }
  return false;
}

}  // namespace engine
