#pragma once
// Key-value preferences (the chosen language, ...), kept in "preferences.json" in the data
// folder and written through on every change, so they survive a restart or a crash. A damaged
// file is reset with a warning; it never stops the game.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;

  explicit Preferences(std::filesystem::path file);
  // The preferences in the current data folder.
  static Preferences& Instance();
  static void ResetInstance();  // after the data folder changes

  void SetInt(const std::string& key, int value) { Set(key, value); }
  void SetFloat(const std::string& key, float value) { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) { Set(key, value); }
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::filesystem::path& File() const { return file_; }

 private:
  void Set(const std::string& key, Value v);
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
};

}  // namespace engine
