/*
 * Turns a parsed JSON object into link settings and percent-encodes text for use in a URL. The two
 * readers share one string that collects the names of keys they could not use, so a damaged file
 * gives partly filled settings and a single warning rather than a failure.
 */
#include "outreach/link_settings.h"

#include <cstdio>

#include "engine/core/log.h"

namespace wrenchly {
namespace {

// A value of the wrong type counts as missing just like an absent key, and `out` then keeps what
// it held.
void ReadString(const engine::Json& json, const char* key, std::string& out, std::string& missing) {
  auto it = json.find(key);
  if (it != json.end() && it->is_string())
    out = it->get<std::string>();
  else
    missing += std::string(missing.empty() ? "" : ", ") + key;
}

void ReadTable(const engine::Json& json, const char* key, std::map<std::string, std::string>& out,
               std::string& missing) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_object()) {
    missing += std::string(missing.empty() ? "" : ", ") + key;
    return;
  }
  // An entry that is not a string is skipped and does not count as missing.
  for (auto& [k, v] : it->items())
    if (v.is_string()) out[k] = v.get<std::string>();
}

}  // namespace

LinkSettings LinkSettings::FromJson(const engine::Json& json, const std::string& source) {
  LinkSettings s;
  std::string missing;
  if (!json.is_object()) {
    engine::Log::Errorf("{}: the link settings are not an object; no link leads anywhere", source);
    return s;
  }
  ReadString(json, "bundle", s.bundle, missing);
  ReadString(json, "androidStorePrefix", s.androidStorePrefix, missing);
  ReadString(json, "iosStorePrefix", s.iosStorePrefix, missing);
  ReadString(json, "storeSearchPrefix", s.storeSearchPrefix, missing);
  ReadString(json, "shareAPrefix", s.shareAPrefix, missing);
  ReadString(json, "shareBAddress", s.shareBAddress, missing);
  ReadTable(json, "privacy", s.privacyByPrefix, missing);
  ReadTable(json, "storeSearchNames", s.storeNameByPrefix, missing);
  ReadString(json, "iD_iOS", s.iD_iOS, missing);
  ReadString(json, "Bundle_ID_Android", s.Bundle_ID_Android, missing);
  ReadString(json, "E_Mail", s.E_Mail, missing);
  if (!missing.empty()) engine::Log::Warningf("{}: no {} in the link settings", source, missing);
  return s;
}

LinkSettings& LinkSettings::Current() {
  static LinkSettings current;
  return current;
}

std::string QueryEscape(const std::string& text) {
  std::string out;
  // The bytes must be unsigned: a negative value is undefined for isalnum and would print as more
  // than two hex digits. "a b" becomes "a%20b", and a two-byte UTF-8 letter becomes two escapes.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Percent sign, two hex digits and the terminating zero fill the four bytes exactly.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace wrenchly
