/*
 * Runs coroutines and delayed calls from one list of entries. Start runs a routine up to its first
 * wait; Tick and TickEndOfFrame later resume those whose wait is over, judged by what WaitAwaiter
 * stored in the promise. Stopping only marks an entry, and Sweep frees marked ones once depth is
 * back at 0, so indexes and coroutine handles stay valid while routine code runs.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {
// Waits computed from float seconds may land a hair after the frame that reaches them.
constexpr std::int64_t kTolerance = 1000;
}  // namespace

// Only records in the suspending routine's promise what it waits for; IsReady reads it in a later
// pass. Without a current engine, times count from 0.
void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
  RoutinePromise& p = h.promise();
  p.wait = kind;
  RoutineScheduler* scheduler = Engine::HasCurrent() ? &Engine::Current().Routines() : nullptr;
  p.startedFrame = scheduler ? scheduler->Frame() : 0;
  if (kind == WaitKind::Seconds) {
    p.resumeAt = (scheduler ? scheduler->NowNanos() : 0) + std::llround(seconds * 1e9);
  } else if (kind == WaitKind::RealSeconds) {
    p.resumeAt = (scheduler ? scheduler->NowRealNanos() : 0) + std::llround(seconds * 1e9);
  }
  p.until = std::move(until);
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries) {
    if (e.handle) e.handle.destroy();
  }
}

std::int64_t RoutineScheduler::NowNanos() const { return clock->TimeNanos(); }
std::int64_t RoutineScheduler::NowRealNanos() const { return std::llround(clock->RealtimeSinceStartup() * 1e9); }
std::int64_t RoutineScheduler::Frame() const { return clock->FrameCount(); }

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  // 0 can stand for "not started" because ids count up from 1.
  if (!routine.Valid()) return 0;
  Entry e;
  e.id = nextId++;
  e.owner = &owner;
  e.handle = routine.Release();
  // Returning nextId - 1, as StartInvoke does, would be wrong here: the first run may start other
  // routines and advance nextId.
  RoutineId id = e.id;
  entries.push_back(std::move(e));
  // Run at once up to the first wait, as the caller expects.
  Resume(entries.size() - 1, false, true);
  Sweep();
  return id;
}

RoutineId RoutineScheduler::StartInvoke(Component& owner, std::function<void()> callback, double delay) {
  Entry e;
  e.id = nextId++;
  e.owner = &owner;
  e.callback = std::move(callback);
  // Even a delay of 0 waits for a Tick; the callback is never called from here.
  e.dueNanos = NowNanos() + std::llround(std::max(0.0, delay) * 1e9);
  entries.push_back(std::move(e));
  return nextId - 1;
}

// A routine that stops itself runs on to its next suspension, where Resume sees the mark.
void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& e : entries) {
    if (e.id == id) e.stopped = true;
  }
  Sweep();
}

void RoutineScheduler::StopAll(const Component& owner, bool invokesToo) {
  for (Entry& e : entries) {
    if (e.owner == &owner && (e.handle || invokesToo)) e.stopped = true;
  }
  Sweep();
}

void RoutineScheduler::CancelInvokes(const Component& owner) {
  for (Entry& e : entries) {
    if (e.owner == &owner && !e.handle) e.stopped = true;
  }
  Sweep();
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

// Stops at the parent of a finished child, so that Resume can collect the child's error and free
// it before the parent goes on.
Routine::Handle RoutineScheduler::Innermost(Routine::Handle h) {
  while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
  return h;
}

bool RoutineScheduler::IsReady(RoutinePromise& p, bool endOfFramePass) const {
  if (endOfFramePass) return p.wait == WaitKind::EndOfFrame;
  if (p.wait == WaitKind::EndOfFrame) return false;
  // In the main pass a wait never ends in the frame it began: a wait of 0 seconds begun in frame 7
  // ends in frame 8 at the earliest.
  if (Frame() <= p.startedFrame) return false;
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
    case WaitKind::Child: return true;
    case WaitKind::Seconds: return NowNanos() + kTolerance >= p.resumeAt;
    case WaitKind::RealSeconds: return NowRealNanos() + kTolerance >= p.resumeAt;
    case WaitKind::Until: return !p.until || p.until();
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::Resume(std::size_t index, bool endOfFramePass, bool first) {
  // The running check keeps a nested call from resuming a coroutine that is already executing,
  // which is undefined behaviour.
  if (entries[index].stopped || !entries[index].handle || entries[index].running) return;
  entries[index].running = true;
  ++depth;
  Routine::Handle root = entries[index].handle;
  std::exception_ptr error;
  bool go = first;
  for (;;) {
    Routine::Handle h = Innermost(root);  // a routine whose child is absent or finished
    RoutinePromise& p = h.promise();
    if (h.done()) {  // only the outermost routine can end up here
      error = p.error;
      break;
    }
    if (p.child) {
      // The child has finished: hand on its failure, free it and go on with the parent.
      error = p.child.promise().error;
      p.child.destroy();
      p.child = {};
      // A child's failure ends the whole routine: no parent is resumed, so none can catch it.
      if (error) break;
      go = true;
    }
    if (!go && !IsReady(p, endOfFramePass)) break;
    go = false;
    endOfFramePass = false;  // one end-of-frame resume per frame; a new wait is for the next
    // The old wait is cleared before resuming, because h.resume() may store the next one in the
    // same promise.
    p.wait = WaitKind::None;
    p.until = nullptr;
    h.resume();
    if (entries[index].stopped) break;
  }
  --depth;
  // The reference is taken only now, as routine code may have started others and made the vector
  // move its entries.
  Entry& after = entries[index];
  after.running = false;
  if (error) {
    std::string owner = after.owner ? after.owner->Owner().Name() + "/" + after.owner->TypeName() : "?";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      Log::Error("Routine of " + owner + " failed: " + ex.what());
    } catch (...) {
      Log::Error("Routine of " + owner + " failed with an unknown error");
    }
  }
  if (error || root.done()) after.stopped = true;
}

void RoutineScheduler::Tick() {
  std::size_t count = entries.size();  // routines started this frame wait for the next
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries[i];
    if (e.stopped) continue;
    if (e.handle) {
      Resume(i, false, false);
    } else if (NowNanos() + kTolerance >= e.dueNanos) {
      // Everything needed from e is taken before the call, which may grow the vector and leave e
      // dangling. The mark also keeps a nested Tick from making the same call twice.
      e.stopped = true;
      auto callback = std::move(e.callback);
      ++depth;
      try {
        callback();
      } catch (const std::exception& ex) {
        Log::Error(std::string("Delayed call failed: ") + ex.what());
      }
      --depth;
    }
  }
  Sweep();
}

// A routine that began an end-of-frame wait during this frame's Tick is resumed here in the same
// frame.
void RoutineScheduler::TickEndOfFrame() {
  std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries[i].stopped && entries[i].handle) Resume(i, true, false);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (depth > 0) return;  // never free a routine while routines run
  // remove_if keeps the remaining entries in their order, so routines go on running in the order
  // they were started.
  auto it = std::remove_if(entries.begin(), entries.end(), [](Entry& e) {
    if (!e.stopped || e.running) return false;
    if (e.handle) e.handle.destroy();
    e.handle = {};
    return true;
  });
  entries.erase(it, entries.end());
}

}  // namespace engine
