/*
 * Keeps typed preferences in a map and mirrors them to a JSON file. The constructor loads the file
 * once; after that the getters read only memory, and each change goes through Save, which rewrites
 * the whole file atomically. Instance builds a shared object on first use from the data folder of
 * that moment, so a later folder change needs ResetInstance to take effect.
 */
#include "engine/platform/preferences.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/app_data.h"
#include "engine/platform/file_io.h"

namespace engine {
namespace {

// A few keys and values; a file larger than this is not our preferences file.
constexpr size_t kMaxPreferencesBytes = size_t{1} << 20;

std::unique_ptr<Preferences>& Shared() {
  static std::unique_ptr<Preferences> prefs;
  return prefs;
}
}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences& Preferences::Instance() {
  auto& p = Shared();
  if (!p) p = std::make_unique<Preferences>(AppData::Folder() / "preferences.json");
  return *p;
}

// Destroys the shared object, so references obtained from Instance earlier are no longer valid.
// Nothing needs saving here, since changes are written as they are made.
void Preferences::ResetInstance() { Shared().reset(); }

void Preferences::Load() {
  FileRead read = ReadFileCapped(file_, kMaxPreferencesBytes);
  if (read.missing) return;  // no preferences yet
  if (!read.bytes) {
    Log::Warningf("The preferences file {} cannot be read ({}); starting with empty preferences", file_.string(), read.error);
    // Nothing is written on this path; the file is touched again only by the next change.
    return;
  }
  // Stored as {"key": {"int": 3}} so the type survives a round trip.
  nlohmann::json doc = nlohmann::json::parse(*read.bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warningf("The preferences file {} is damaged; starting with empty preferences", file_.string());
    values_.clear();
    // Replaces the damaged text with an empty object, so the next start loads without this
    // warning.
    Save();
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    // Exactly one member is expected, so an entry naming two types is dropped rather than guessed
    // at.
    if (v.is_object() && v.size() == 1) {
      if (v.contains("int") && v["int"].is_number_integer()) {
        values_[it.key()] = v["int"].get<int>();
        continue;
      }
      // Any JSON number passes here, so {"float": 3} loads as 3.0, while {"int": 3.5} is dropped.
      if (v.contains("float") && v["float"].is_number()) {
        values_[it.key()] = v["float"].get<float>();
        continue;
      }
      if (v.contains("string") && v["string"].is_string()) {
        values_[it.key()] = v["string"].get<std::string>();
        continue;
      }
    }
    Log::Warningf("The preferences file {} has a damaged entry \"{}\"; it is dropped", file_.string(), it.key());
  }
}

void Preferences::Save() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) doc[k] = {{"int", *i}};
    if (auto* f = std::get_if<float>(&v)) doc[k] = {{"float", *f}};
    if (auto* s = std::get_if<std::string>(&v)) doc[k] = {{"string", *s}};
  }
  std::error_code ec;
  // The error code is not examined: if the folder is still missing, the write below fails and
  // reports it.
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string error;
  if (!WriteFileAtomically(file_, doc.dump(2), &error)) Log::Errorf("Cannot save the preferences: {}", error);
}

void Preferences::Set(const std::string& key, Value v) {
  values_[key] = std::move(v);
  Save();
}

int Preferences::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Types are not converted: after SetInt("volume", 3), GetFloat("volume", 0.5) returns 0.5.
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

void Preferences::DeleteKey(const std::string& key) {
  // erase returns the number of entries removed, so an unknown key costs no disk write.
  if (values_.erase(key)) Save();
}

void Preferences::DeleteAll() {
  values_.clear();
  Save();
}

}  // namespace engine
