/*
 * Builds the cheat panel from its content file and registers a developer action and a state dump
 * section for it. Both callbacks search the world each time they run instead of keeping pointers,
 * so they also cope with a panel that was never built.
 */
#include "cheats/cheats_scene.h"

#include "cheats/cheat.h"
#include "cheats/cheat_panel_toggle.h"
#include "core/content_file.h"
#include "engine/core/dev_actions.h"
#include "engine/core/state_dump.h"
#include "engine/scene/tree_loader.h"

namespace wrenchly {

void BuildCheats(engine::World& world) {
  (void)engine::ComponentType::Of<Cheat>();
  (void)engine::ComponentType::Of<CheatPanelToggle>();
  // If the file cannot be read, LoadContentJson has logged it and the scene goes on without the
  // panel.
  if (auto description = LoadContentJson("cheats/cheat_panel.json"))
    engine::LoadTree(world, *description, nullptr, "cheats/cheat_panel.json");
  engine::DevActions::Register("Cheats (Ctrl+Shift+C)", [](engine::World& w) {
    if (CheatPanelToggle* toggle = w.FindFirst<CheatPanelToggle>(true)) toggle->Toggle();
  });
  engine::StateDump::Register("cheats", [](engine::World& w) {
    CheatPanelToggle* toggle = w.FindFirst<CheatPanelToggle>(true);
    Cheat* cheat = w.FindFirst<Cheat>(true);
    engine::Dropdown* list = cheat ? cheat->dropDown.Get() : nullptr;
    // Without a Cheat, index is null and cars is an empty array, so the section keeps the same
    // keys.
    return nlohmann::json{{"shown", toggle && toggle->Shown()},
                          {"index", cheat ? nlohmann::json(cheat->CurIndex()) : nlohmann::json(nullptr)},
                          {"cars", list ? nlohmann::json(list->options) : nlohmann::json::array()}};
  });
}

}  // namespace wrenchly
