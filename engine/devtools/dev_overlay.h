#pragma once
// The developer overlay (F1): the scene tree, the fields of the chosen object's components as
// their one field list declares them (editable), the time scale and a frame-time graph, and a
// button for each developer action the game registers (engine/core/dev_actions.h). Code that
// links the window may add whole panels through AddPanel.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

class DevOverlay {
 public:
  using Panel = std::function<void(World&)>;
  // A panel drawn with ImGui calls inside its own collapsible section.
  static void AddPanel(std::string title, Panel draw);

  bool visible = false;
  // Reads F1, notes the frame time and draws when visible; call inside an ImGui frame.
  void Update(World& world);

 private:
  void DrawActions(World& world);
  void DrawTree(World& world);
  void DrawNode(SceneObject& o);
  void DrawInspector(World& world);
  void DrawFrameTimes(World& world);

  Ref<SceneObject> selected_;
  std::array<float, 240> frameMs_{};
  size_t next_ = 0;
  static std::vector<std::pair<std::string, Panel>>& Panels();
};

}  // namespace engine
