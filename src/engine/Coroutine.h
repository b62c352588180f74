#pragma once
// Resumable routines on C++20 coroutines. A routine says
//   co_await WaitForSeconds(0.5f);
// where the game's timeline says "wait 0.5 s". Routines are started on a component
// (Component::StartCoroutine) and end with it: deactivating or destroying its object ends them.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/platform/CoroutineSupport.h"

namespace engine {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

struct RoutinePromise;

class Routine {
public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }

  bool Valid() const { return static_cast<bool>(handle); }
  Handle Release() { return std::exchange(handle, {}); }

  // Awaiting a routine inside another runs it to its end before the outer one goes on.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> outer) noexcept;
  void await_resume() noexcept {}

private:
  Handle handle;
};

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  std::int64_t resumeAt = 0;      // game or real nanoseconds, for the timed waits
  std::int64_t startedFrame = 0;  // a wait never ends on the frame it began
  std::function<bool()> until;
  Routine::Handle child;  // a nested routine this one waits for (owned here)
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }
  ~RoutinePromise() {
    if (child) child.destroy();
  }
};

inline std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<RoutinePromise> outer) noexcept {
  RoutinePromise& p = outer.promise();
  p.wait = WaitKind::Child;
  p.child = std::exchange(handle, {});
  return p.child;  // run the child at once, up to its first wait
}

// Marks the awaiting routine's promise with a wait; the scheduler checks it each frame.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> until;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::Seconds, seconds, {}}; }
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0.0, std::move(condition)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {WaitKind::Until, 0.0, [c = std::move(condition)] { return !c(); }};
}

}  // namespace engine
