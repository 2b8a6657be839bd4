/*
 * Checks an address and passes it on to one of three ends: a replaced opener if one is set, a log
 * line in a headless run, or else xdg-open in a detached process. The check comes first, so a
 * replaced opener also sees only addresses that passed it.
 */
#include "outreach/links.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "outreach/spawn.h"

namespace wrenchly {

bool LinkOpener::headless = false;

namespace {

// For the log: a refused address may hold terminal escapes.
std::string Printable(const std::string& url) {
  std::string out = url.substr(0, 200);
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
  return out;
}

}  // namespace

bool IsOpenableLink(const std::string& url) {
  if (std::any_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F;
      }))
    return false;
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  size_t hostStart = 0;
  if (lower.rfind("https://", 0) == 0)
    hostStart = 8;
  else if (lower.rfind("http://", 0) == 0)
    hostStart = 7;
  else
    return false;
  // A host must follow, and not be a user name in disguise ("https://@evil").
  return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '@';
}

LinkOpener::Open& LinkOpener::Current() {
  static Open open;
  return open;
}

void LinkOpener::Replace(Open open) { Current() = std::move(open); }

bool LinkOpener::OpenURL(const std::string& url) {
  if (!IsOpenableLink(url)) {
    engine::Log::Warningf("The link \"{}\" is not an http(s) address; it is not opened", Printable(url));
    return false;
  }
  if (Current()) return Current()(url);
  if (headless) {
    engine::Log::Debugf("A headless run opens no link: {}", url);
    // Reported as success, so callers go on as they would after a real opening.
    return true;
  }
  return SpawnDetached({"xdg-open", url});
}

}  // namespace wrenchly
