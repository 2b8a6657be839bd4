/*
 * Sets up the managers' object, the settings service and two state dump sections. The component
 * types are registered before the content tree is loaded, and a missing or damaged file leads to a
 * bare GameManager instead of no game.
 */
#include "core/core_scene.h"

#include "core/content_file.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/repair_controller.h"
#include "core/static_data.h"
#include "engine/core/state_dump.h"
#include "engine/scene/tree_loader.h"

namespace wrenchly {

void RegisterCoreComponents() {
  (void)engine::ComponentType::Of<GameManager>();
  (void)engine::ComponentType::Of<RepairController>();
  (void)engine::ComponentType::Of<SettingsService>();
}

void BuildCoreScene(engine::World& world) {
  RegisterCoreComponents();
  if (auto description = LoadContentJson("core/game.json")) {
    engine::LoadTree(world, *description, nullptr, "core/game.json");
  } else {
    // Without its content the game still needs its managers.
    world.CreateObject("GameManager").AddComponent<GameManager>();
  }
  // Created in code on both paths, so settings do not depend on core/game.json.
  world.CreateObject("Settings").AddComponent<SettingsService>();
  engine::StateDump::Register("money", [](engine::World&) { return nlohmann::json(StaticData::Gold()); });
  engine::StateDump::Register("mode", [](engine::World& w) {
    // Looked up at each dump; with no manager the section reports Garage.
    GameManager* gm = GameManager::Instance(w);
    return nlohmann::json(engine::EnumToString(gm ? gm->CurrentGameMode() : GameMode::Garage));
  });
}

}  // namespace wrenchly
