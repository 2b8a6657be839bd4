/*
 * Builds a JSON snapshot of a world: clock values, the scene tree, then every registered section
 * in key order. Sections live in one process-wide map that Register, Unregister and Build share.
 * Because they are written last, a section registered under "time" or "scene" replaces the
 * built-in value.
 */
#include "engine/core/state_dump.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

nlohmann::json DumpObject(const SceneObject& o) {
  nlohmann::json comps = nlohmann::json::array();
  for (const auto& c : o.Components()) comps.push_back(std::string(c->TypeName()));
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* t : o.transform().children()) children.push_back(DumpObject(t->gameObject()));
  return {{"name", o.name()},        {"active", o.activeSelf()}, {"activeInHierarchy", o.activeInHierarchy()},
          {"layer", o.layer()},      {"components", comps},      {"children", children}};
}

}  // namespace

std::map<std::string, StateDump::Section>& StateDump::Sections() {
  // Created on first use, so Register also works from static initialisers.
  static std::map<std::string, Section> sections;
  return sections;
}

void StateDump::Register(const std::string& key, Section section) { Sections()[key] = std::move(section); }
void StateDump::Unregister(const std::string& key) { Sections().erase(key); }

nlohmann::json StateDump::Build(World& world) {
  nlohmann::json out;
  const Time& t = world.time();
  out["time"] = t.time;
  out["unscaledTime"] = t.unscaledTime;
  out["frame"] = t.frameCount;
  out["timeScale"] = t.timeScale;
  nlohmann::json scene = nlohmann::json::array();
  for (SceneObject* r : world.Roots()) scene.push_back(DumpObject(*r));
  out["scene"] = scene;
  // A section must not unregister itself here, since that would erase the map entry being visited.
  for (auto& [key, section] : Sections()) {
    try {
      out[key] = section(world);
    } catch (const std::exception& e) {
      // A section that throws leaves null under its key, and the remaining sections still run.
      Log::Errorf("The state dump section \"{}\" failed: {}", key, e.what());
      out[key] = nullptr;
    }
  }
  return out;
}

}  // namespace engine
