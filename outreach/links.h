#pragma once
// Opening a page with the desktop's link handler. Only http and https addresses without spaces
// or control characters are opened; anything else is refused with a log line. The address
// reaches xdg-open as its one argument. Headless runs open nothing (they log the address), and
// tests put their own opener in place.
#include <functional>
#include <string>

namespace wrenchly {

bool IsOpenableLink(const std::string& url);

class LinkOpener {
 public:
  using Open = std::function<bool(const std::string& url)>;
  // False when the address was refused or the handler could not be started.
  static bool OpenURL(const std::string& url);
  // Replaces how checked addresses are opened (tests); an empty one restores the desktop's.
  static void Replace(Open open);
  static bool headless;

 private:
  static Open& Current();
};

}  // namespace wrenchly
