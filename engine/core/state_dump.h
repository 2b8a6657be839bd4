#pragma once
// The one registration point for the state dump: each part of the game adds its section under
// a stable key ("money", "orders", ...). Tools outside the project read these keys, so a key
// keeps its meaning once it exists.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class World;

class StateDump {
 public:
  using Section = std::function<nlohmann::json(World&)>;
  static void Register(const std::string& key, Section section);
  static void Unregister(const std::string& key);
  // Every registered section, plus the runtime's own keys (time, frame, scene, ...).
  static nlohmann::json Build(World& world);

 private:
  static std::map<std::string, Section>& Sections();
};

}  // namespace engine
