#pragma once
// Named developer actions: commands a part of the game offers to developer tools ("Cheats"
// opens the cheat panel). The F1 overlay shows one button for each; tests run them by name.
// The runtime knows no game, so each part of the game registers its own.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

class DevActions {
 public:
  using Action = std::function<void(World&)>;
  // A second registration under a name replaces the first and keeps its place in the list.
  static void Register(const std::string& name, Action action);
  static void Unregister(const std::string& name);
  // In the order they were first registered.
  static const std::vector<std::pair<std::string, Action>>& All();
  // Runs the action of that name; false when there is none.
  static bool Run(const std::string& name, World& world);

 private:
  static std::vector<std::pair<std::string, Action>>& Actions();
};

}  // namespace engine
