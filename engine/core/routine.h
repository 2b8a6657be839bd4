#pragma once
// Routines: C++20 coroutines a component runs across frames.
//
//   Routine Hold() {
//     co_await WaitSeconds{0.7f};             // scaled time: stands still while paused
//     co_await NextFrame{};
//     co_await WaitUntil{[this] { return ready_; }};
//     co_await Child();                       // runs another routine to its end
//   }
//
// A routine starts at once and runs to its first wait; the scheduler resumes it in the frame's
// routine phase once the wait is over. Stopping a routine destroys its frame, so a stopped
// routine never resumes (and its locals are released).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct Time;
class RoutineScheduler;

struct RoutineId {
  uint64_t value = 0;
  constexpr bool IsNull() const { return value == 0; }
  constexpr bool operator==(const RoutineId&) const = default;
};

struct RoutineWait {
  enum Kind { None, Seconds, RealSeconds, Frame, Until, Child } kind = None;
  double until = 0;
  long frame = 0;
  std::function<bool()> predicate;
  RoutineId child;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    std::exception_ptr exception;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from inside a routine runs it as a child and waits for its end.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Real seconds: runs on while the game is paused.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Runs the routines of one world. `owner` ties a routine to a component: stopping the owner's
// routines (or destroying the owner) cancels them.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // `label` names the routine in error lines ("Component.Method on 'object'").
  RoutineId Start(Handle owner, Routine routine, std::string label = {});
  void Stop(RoutineId id);
  void StopAll(Handle owner);
  bool IsRunning(RoutineId id) const;
  size_t CountFor(Handle owner) const;
  size_t Count() const { return entries_.size(); }

  // Resumes every routine whose wait is over; routines of dead owners are dropped.
  void Tick();

  const Time& GetTime() const { return time_; }

 private:
  struct Entry {
    RoutineId id;
    Handle owner;
    Routine::Handle handle;
    std::string label;
    long startedFrame = 0;
    bool running = false;
    bool cancelled = false;
  };
  bool Ready(const Entry& e) const;
  // Resumes one routine; returns false when it has ended (or was cancelled while running).
  bool Resume(Entry& e);
  void Destroy(Entry& e);
  Entry* Find(RoutineId id);
  const Entry* Find(RoutineId id) const;

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 0;
  friend class Routine;
};

}  // namespace engine
