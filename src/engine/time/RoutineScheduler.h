#pragma once
// Resumes the routines and delayed calls of every component once per frame, in the order
// they were started, and ends them with their owner.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

namespace engine {

class Clock;

class RoutineScheduler {
public:
  explicit RoutineScheduler(const Clock& engineClock) : clock(&engineClock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId Start(Component& owner, Routine routine);
  RoutineId StartInvoke(Component& owner, std::function<void()> callback, double delay);
  void Stop(RoutineId id);
  // Ends every routine of owner; with invokesToo also its delayed calls.
  void StopAll(const Component& owner, bool invokesToo);
  void CancelInvokes(const Component& owner);

  // The main pass of the frame (all waits but end-of-frame), then the end-of-frame pass.
  void Tick();
  void TickEndOfFrame();
  std::size_t Count() const;

  // Current time as the waits see it.
  std::int64_t NowNanos() const;
  std::int64_t NowRealNanos() const;
  std::int64_t Frame() const;

private:
  struct Entry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;          // null for a delayed call
    std::function<void()> callback;  // for a delayed call
    std::int64_t dueNanos = 0;
    bool stopped = false;
    bool running = false;
  };

  bool IsReady(RoutinePromise& promise, bool endOfFramePass) const;
  void Resume(std::size_t index, bool endOfFramePass, bool first);
  void Sweep();
  static Routine::Handle Innermost(Routine::Handle h);

  const Clock* clock;
  std::vector<Entry> entries;
  RoutineId nextId = 1;
  int depth = 0;
};

}  // namespace engine
