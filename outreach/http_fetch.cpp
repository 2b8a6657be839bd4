#include "outreach/http_fetch.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <chrono>
#include <optional>
#include <utility>
#include <condition_variable>
#include <mutex>

#include "engine/core/log.h"

namespace wrenchly {
namespace {

bool IsLoopbackHost(std::string host) {
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // 127.0.0.0/8 written as four decimal parts.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 2, digits = 0;  // "127." is the first part; the second starts here
  for (size_t i = 4; i < host.size(); ++i) {
    if (host[i] == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
    } else if (!std::isdigit(static_cast<unsigned char>(host[i])) || ++digits > 3) {
      return false;
    }
  }
  return parts == 4 && digits > 0;
}

// libcurl is loaded when the first address is checked, not linked: with its own libraries
// (TLS, Kerberos, LDAP, SSH) it cost every start of the game a sixth of its time and a quarter
// of a headless run's memory, for downloads that come later if at all. It is found by its
// fixed library name only, never by a path from outside.
struct Curl {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_url) url = nullptr;
  decltype(&::curl_url_set) url_set = nullptr;
  decltype(&::curl_url_get) url_get = nullptr;
  decltype(&::curl_free) free = nullptr;
  decltype(&::curl_url_cleanup) url_cleanup = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
};

template <class F>
bool Bind(void* library, const char* name, F& to) {
  to = reinterpret_cast<F>(dlsym(library, name));
  return to != nullptr;
}

// The loaded library, or null (said once in the log) when this system has none.
const Curl* LoadedCurl() {
  static const Curl* loaded = [] () -> const Curl* {
    static Curl curl;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      engine::Log::Warningf("Downloads are off: libcurl cannot be loaded ({})", why ? why : "not found");
      return nullptr;
    }
    bool all = Bind(library, "curl_global_init", curl.global_init) && Bind(library, "curl_url", curl.url) &&
               Bind(library, "curl_url_set", curl.url_set) && Bind(library, "curl_url_get", curl.url_get) &&
               Bind(library, "curl_free", curl.free) && Bind(library, "curl_url_cleanup", curl.url_cleanup) &&
               Bind(library, "curl_easy_init", curl.easy_init) && Bind(library, "curl_easy_setopt", curl.easy_setopt) &&
               Bind(library, "curl_easy_perform", curl.easy_perform) &&
               Bind(library, "curl_easy_getinfo", curl.easy_getinfo) &&
               Bind(library, "curl_easy_strerror", curl.easy_strerror) &&
               Bind(library, "curl_easy_cleanup", curl.easy_cleanup);
    if (!all) {
      engine::Log::Warning("Downloads are off: the libcurl found is too old for the game");
      return nullptr;
    }
    curl.global_init(CURL_GLOBAL_DEFAULT);
    return &curl;
  }();
  return loaded;
}

struct UrlParts {
  std::string scheme, host, user;
};

std::optional<UrlParts> ParseUrl(const Curl& curl, const std::string& url) {
  CURLU* h = curl.url();
  if (!h) return std::nullopt;
  std::optional<UrlParts> out;
  if (curl.url_set(h, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    UrlParts parts;
    char* value = nullptr;
    if (curl.url_get(h, CURLUPART_SCHEME, &value, 0) == CURLUE_OK) parts.scheme = value;
    curl.free(value);
    value = nullptr;
    if (curl.url_get(h, CURLUPART_HOST, &value, 0) == CURLUE_OK) parts.host = value;
    curl.free(value);
    value = nullptr;
    if (curl.url_get(h, CURLUPART_USER, &value, 0) == CURLUE_OK) parts.user = value ? value : "";
    curl.free(value);
    out = parts;
  }
  curl.url_cleanup(h);
  return out;
}

struct Transfer {
  std::string body;
  size_t cap = 0;
  bool overflowed = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Checked before appending, so the body never grows past the cap: with a cap of 10 and 8 bytes
  // held, a chunk of 3 is refused whole. The flag lets FetchOnce report the size instead of curl's
  // general write error.
  if (t.body.size() + n > t.cap) {
    t.overflowed = true;
    return 0;  // stops the transfer
  }
  t.body.append(data, n);
  return n;
}

// A non-zero return makes curl abort the transfer, which is how a cancel reaches a running
// download. FetchNow passes no flag, so it cannot be cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& t = *static_cast<Transfer*>(user);
  return t.cancel && t.cancel->load() ? 1 : 0;
}

FetchResult FetchOnce(const std::string& url, const FetchLimits& limits, const std::atomic<bool>* cancel,
                      std::string& redirect) {
  FetchResult result;
  const Curl* lib = LoadedCurl();
  CURL* curl = lib ? lib->easy_init() : nullptr;
  if (!curl) {
    result.error = "the download could not be set up";
    return result;
  }
  Transfer t;
  t.cap = limits.maxBytes;
  t.cancel = cancel;
  lib->easy_setopt(curl, CURLOPT_URL, url.c_str());
  lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // each redirect is checked here
  lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(curl, CURLOPT_TIMEOUT, limits.timeoutSeconds);
  lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.timeoutSeconds);
  lib->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  lib->easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib->easy_setopt(curl, CURLOPT_USERAGENT, "Wrenchly");
  const CURLcode code = lib->easy_perform(curl);
  long status = 0;
  lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  char* location = nullptr;
  lib->easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
  if (t.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = lib->easy_strerror(code);
  } else if (status >= 300 && status < 400 && location) {
    redirect = location;
  } else if (status < 200 || status >= 300) {
    result.error = "the server answered " + std::to_string(status);
  } else {
    result.ok = true;
    result.body = std::move(t.body);
  }
  lib->easy_cleanup(curl);
  return result;
}

FetchResult Fetch(std::string url, const FetchLimits& limits, const std::atomic<bool>* cancel) {
  for (long hop = 0;; ++hop) {
    std::string why;
    if (!IsFetchableUrl(url, &why)) return {false, {}, why};
    std::string redirect;
    FetchResult r = FetchOnce(url, limits, cancel, redirect);
    if (redirect.empty()) return r;
    // With two redirects allowed, hops 0 and 1 may each lead on, and a redirect answered at hop 2
    // is the error. The new address goes back through the check at the top, so an https page
    // cannot lead to plain http on another host.
    if (hop >= limits.maxRedirects) return {false, {}, "too many redirects"};
    url = redirect;
  }
}

}  // namespace

bool IsFetchableUrl(const std::string& url, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = std::string("the address ") + reason;
    return false;
  };
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return refuse("holds a space or a control character");
  const Curl* curl = LoadedCurl();
  if (!curl) {
    if (why) *why = "downloads are off: libcurl cannot be loaded";
    return false;
  }
  auto parts = ParseUrl(*curl, url);
  if (!parts) return refuse("cannot be read");
  if (!parts->user.empty()) return refuse("carries a user name");
  if (parts->scheme == "https") return true;
  if (parts->scheme == "http" && IsLoopbackHost(parts->host)) return true;
  return refuse("is neither https nor plain http on this machine");
}

struct HttpFetch::Shared {
  mutable std::mutex lock;
  mutable std::condition_variable done;
  // Kept apart from `finished` because Take empties it: afterwards Done still answers true, while
  // a second Take gives nothing.
  std::optional<FetchResult> result;
  bool finished = false;
  std::atomic<bool> cancel{false};
};

HttpFetch::HttpFetch(std::string url, FetchLimits limits) : shared_(std::make_shared<Shared>()) {
  // The library loads (the first time) on the worker, not in the frame that asked.
  worker_ = std::thread([shared = shared_, url = std::move(url), limits] {
    FetchResult r = Fetch(url, limits, &shared->cancel);
    std::lock_guard guard(shared->lock);
    shared->result = std::move(r);
    shared->finished = true;
    shared->done.notify_all();
  });
}

HttpFetch::~HttpFetch() {
  shared_->cancel = true;
  // A transfer stopped here ends at its next progress check; the worker holds its own share of
  // the state, so it may finish after this object is gone.
  if (worker_.joinable()) {
    // A thread must be joined or detached before it is destroyed, or the program is terminated.
    // Once finished is set the worker has almost nothing left to do, so the join is brief;
    // otherwise detaching spares the owner from waiting on the network.
    if (Done())
      worker_.join();
    else
      worker_.detach();
  }
}

bool HttpFetch::Done() const {
  std::lock_guard guard(shared_->lock);
  return shared_->finished;
}

bool HttpFetch::WaitFor(double seconds) const {
  std::unique_lock guard(shared_->lock);
  // The condition is tested before and after each wake, so a download that finished earlier
  // returns at once and a stray wake does not count. False means the time ran out; the transfer
  // goes on.
  return shared_->done.wait_for(guard, std::chrono::duration<double>(seconds), [&] { return shared_->finished; });
}

std::optional<FetchResult> HttpFetch::Take() {
  std::lock_guard guard(shared_->lock);
  if (!shared_->finished) return std::nullopt;
  return std::exchange(shared_->result, std::nullopt);
}

FetchResult FetchNow(const std::string& url, const FetchLimits& limits) { return Fetch(url, limits, nullptr); }

}  // namespace wrenchly
