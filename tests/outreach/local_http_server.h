#pragma once
// A small HTTP server on 127.0.0.1 for the download tests: it answers each path it was given
// with a fixed status, headers and body, and 404 otherwise. It runs on its own thread until it
// is destroyed; it never reaches beyond this machine.
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace wrenchly::testing {

class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string extraHeaders;  // "Location: ...\r\n"
  };

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void Serve(const std::string& path, Answer answer);
  int Requests(const std::string& path) const;

 private:
  void Run();
  void Handle(int client);

  int listener_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};
  mutable std::mutex lock_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> requests_;
  std::thread thread_;
};

}  // namespace wrenchly::testing
