#pragma once
// Where the game's links lead: its package identifier, the store, share and privacy addresses
// and the two publisher-account tables, as content/outreach/links.json gives them.
#include <map>
#include <string>

#include "engine/scene/fields.h"

namespace wrenchly {

struct LinkSettings {
  std::string bundle;                  // the game's package identifier
  std::string androidStorePrefix;      // + a package identifier: its store page
  std::string iosStorePrefix;          // + a store identifier: its page on the other store
  std::string storeSearchPrefix;       // + a publisher's name: the store's publisher search
  std::string shareAPrefix;            // + the store page: the first network's share page
  std::string shareBAddress;           // ?url=<store page>: the second network's share page
  std::map<std::string, std::string> privacyByPrefix;     // first 10 characters of a bundle
  std::map<std::string, std::string> storeNameByPrefix;    // first 15 characters of a bundle
  std::string iD_iOS, Bundle_ID_Android, E_Mail;           // for the rate-us popup

  static constexpr size_t kPrivacyPrefix = 10;
  static constexpr size_t kStoreNamePrefix = 15;

  // Every field from `json`; missing ones stay empty, with one log line naming them.
  static LinkSettings FromJson(const engine::Json& json, const std::string& source);
  // The settings in force: what BuildOutreach read, or empty ones.
  static LinkSettings& Current();
};

// `text` as a URL query value: everything but unreserved characters percent-encoded.
std::string QueryEscape(const std::string& text);

}  // namespace wrenchly
