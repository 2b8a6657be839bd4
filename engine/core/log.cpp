/*
 * Sends each written line to three places: a bounded in-memory history, the captures alive at that
 * moment, and standard error when echo is on and the level is high enough. These share one
 * process-wide LogState, and Log::Write holds its mutex for the whole delivery. A LogCapture
 * registers its own address when built and takes it out when destroyed, so Write can append
 * straight into its lines.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace engine {
namespace {

// History is bounded so a long run does not grow without end; scripts look at recent lines.
constexpr size_t kHistoryLimit = 200000;

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> history;
  std::vector<LogCapture*> captures;
  LogLevel echoLevel = LogLevel::Debug;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.history.push_back({level, std::string(text)});
  if (s.history.size() > kHistoryLimit) s.history.pop_front();
  // Captures get their own copy whatever the echo settings, so trimming and ClearHistory leave
  // them intact.
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  if (s.echo && level >= s.echoLevel) {
    // A string_view need not end in a null byte, so the lengths are passed as precisions.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
  }
}

bool Log::HistoryContains(std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return std::any_of(s.history.begin(), s.history.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

void Log::ClearHistory() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.history.clear();
}

void Log::SetEchoLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().echoLevel = level;
}

void Log::SetEcho(bool on) {
  std::lock_guard lock(State().mutex);
  State().echo = on;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& c = State().captures;
  // Removal is by address, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

size_t LogCapture::Count(LogLevel level) const {
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
