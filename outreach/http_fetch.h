#pragma once
// Downloads for the outreach: one address fetched on a worker thread, its result taken on the
// main thread. Only https is fetched, and plain http only from this machine's own loopback
// addresses (a local test server); the answer is capped in size, the whole transfer in time,
// and redirects are few and held to the same rules.
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace wrenchly {

struct FetchLimits {
  size_t maxBytes = 64 * 1024;
  long timeoutSeconds = 5;
  long maxRedirects = 3;
};

struct FetchResult {
  bool ok = false;
  std::string body;   // the answer when ok
  std::string error;  // why not, for the log
};

// Whether `url` may be fetched: https, or http to 127.0.0.0/8, [::1] or localhost; no control
// characters, spaces or credentials. `why` says what is wrong.
bool IsFetchableUrl(const std::string& url, std::string* why = nullptr);

// A download in flight. The worker owns its own copy of everything it touches, so dropping the
// fetch (a banner destroyed mid-download) never leaves the thread writing to freed memory.
class HttpFetch {
 public:
  HttpFetch(std::string url, FetchLimits limits);
  ~HttpFetch();
  HttpFetch(const HttpFetch&) = delete;
  HttpFetch& operator=(const HttpFetch&) = delete;

  bool Done() const;
  // Blocks until the worker is done, for at most `seconds`; true when done. Tests step frames
  // with it instead of sleeping.
  bool WaitFor(double seconds) const;
  // The result, once Done(); taken once.
  std::optional<FetchResult> Take();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

FetchResult FetchNow(const std::string& url, const FetchLimits& limits);

}  // namespace wrenchly
