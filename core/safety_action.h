#pragma once
// Calling a callback only when somebody set it.
#include <functional>
#include <utility>

#include "engine/core/event.h"

namespace wrenchly {

class SafetyAction {
 public:
  SafetyAction() = delete;

  static void SafeInvoke(const std::function<void()>& action) {
    if (action) action();
  }
  template <class T>
  static void SafeInvoke(const std::function<void(T)>& action, T arg) {
    if (action) action(std::move(arg));
  }
  template <class T1, class T2>
  static void SafeInvoke(const std::function<void(T1, T2)>& action, T1 arg1, T2 arg2) {
    if (action) action(std::move(arg1), std::move(arg2));
  }
  // Events are raised only when they have listeners.
  template <class... Args>
  static void SafeInvoke(const engine::Event<Args...>& event, Args... args) {
    if (event.HasListeners()) event.Raise(args...);
  }
};

}  // namespace wrenchly
