/*
 * Answers HTTP requests on the loopback interface, one connection at a time, from a table the test
 * fills in. The constructor sets up the sockets before it starts the thread, which loops in Run
 * and passes each accepted client to Handle. That thread shares the answers and request counts
 * with the test's own, so both maps are touched only under lock_. The destructor wakes the loop
 * through a pipe and joins the thread before closing the descriptors it polls.
 */
#include "tests/outreach/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace wrenchly::testing {

LocalHttpServer::LocalHttpServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 makes the kernel pick a free port; getsockname then reads the choice back.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      pipe(wake_) != 0)
    throw std::runtime_error("the test's HTTP server cannot listen on 127.0.0.1");
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
  (void)!write(wake_[1], "x", 1);
  thread_.join();
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
}

void LocalHttpServer::Serve(const std::string& path, Answer answer) {
  std::lock_guard guard(lock_);
  answers_[path] = std::move(answer);
}

int LocalHttpServer::Requests(const std::string& path) const {
  std::lock_guard guard(lock_);
  auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

void LocalHttpServer::Run() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    if (fds[0].revents & POLLIN) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        Handle(client);
        close(client);
      }
    }
  }
}

void LocalHttpServer::Handle(int client) {
  std::string request;
  char buf[2048];
  // Only the headers are awaited, not a body. A client that stays silent for two seconds is
  // dropped uncounted.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    pollfd fd{client, POLLIN, 0};
    if (poll(&fd, 1, 2000) <= 0) return;
    const ssize_t n = read(client, buf, sizeof buf);
    if (n <= 0) return;
    request.append(buf, static_cast<size_t>(n));
  }
  // "GET /a HTTP/1.1" gives start 4 and path "/a"; a query string would stay part of the key.
  const size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);
  Answer answer{404, "not here", ""};
  {
    std::lock_guard guard(lock_);
    // Counted before the lookup, so paths answered with 404 count too.
    ++requests_[path];
    if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
  }
  std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Length: " +
                      std::to_string(answer.body.size()) + "\r\nConnection: close\r\n" + answer.extraHeaders + "\r\n" +
                      answer.body;
  for (size_t sent = 0; sent < reply.size();) {
    // MSG_NOSIGNAL turns a client's early hang-up into an error return instead of a SIGPIPE that
    // would end the test process.
    const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace wrenchly::testing
