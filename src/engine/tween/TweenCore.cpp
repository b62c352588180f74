/*
 * Turns a local time into progress through a tween's delay and loops, firing user callbacks on the
 * way. Goto stores the time and runs Begin once the delay is over; EvaluateAt then picks the loop
 * and hands subclasses a fraction through Evaluate. Callbacks may stop the tween mid-step, so the
 * stages check for that after user code, and a completion asked for there waits until Goto
 * unwinds.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/platform/Log.h"

namespace engine {

TweenCore::TweenCore(float durationSeconds) : duration(std::max(0.0f, durationSeconds)) {}

void TweenCore::SetTarget(GameObject* object) {
  target = object ? object->Ref() : ObjectRef();
  hasTarget = object != nullptr;
}

// Zero counts as one loop, and so does -1 on a tween of no length, which would otherwise have an
// infinite total and no end to reach.
int TweenCore::LoopCount() const {
  if (loops < 0 && duration > 0.0f) return -1;
  return std::max(1, loops);
}

double TweenCore::TotalDuration() const {
  int count = LoopCount();
  if (count < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(std::max(0.0f, delay)) + static_cast<double>(duration) * count;
}

// hasTarget tells a target that has died from one that was never set; only the first stops the
// tween.
bool TweenCore::CheckTarget() {
  if (!hasTarget || target) return true;
  LoseTarget();
  return false;
}

void TweenCore::LoseTarget() {
  // The object is gone: stop without a word, since callbacks would reach into it.
  targetLost = true;
  killed = true;
}

void TweenCore::Goto(double t) {
  if (killed || inGoto || (completed && !nested)) return;
  if (!CheckTarget()) return;
  everStepped = true;
  double total = TotalDuration();
  t = std::clamp(t, 0.0, total);
  if (total - t <= kTimeEpsilon) t = total;
  time = t;
  if (!started && t + kTimeEpsilon < delay) return;
  inGoto = true;
  if (!started) {
    started = true;
    Begin();
    Fire(onStart, "OnStart");
  }
  if (!Interrupted()) EvaluateAt(std::max(0.0, t - std::max(0.0f, delay)));
  inGoto = false;
  if (completeRequested && !killed) {
    // Cleared first, or Interrupted would stop the completing step at once.
    completeRequested = false;
    CompleteNow();
  }
}

void TweenCore::EvaluateAt(double elapsed) {
  int count = LoopCount();
  int loop = 0;
  double frac = 1.0;
  // With duration 2, elapsed 2.5 is loop 1 at 0.25, which yoyo plays as 0.75. The very end stays
  // in the last loop at 1.0 instead of opening another at 0.
  if (duration > 0.0f) {
    double d = duration;
    if (count > 0 && elapsed >= d * count - kTimeEpsilon) {
      loop = count - 1;
    } else {
      double n = elapsed / d;
      loop = static_cast<int>(std::floor(n));
      frac = n - loop;
    }
  }
  FinishLoopsUpTo(loop);
  if (Interrupted()) return;
  currentLoop = loop;  // also when time went back (a yoyo sequence playing its items in reverse)
  bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  Evaluate(backwards ? 1.0 - frac : frac);
  if (Interrupted()) return;
  Fire(onUpdate, "OnUpdate");
  if (Interrupted()) return;
  if (count > 0 && loop == count - 1 && frac >= 1.0 && !completed) MarkComplete();
}

// A long step may cross several loops, and each one passed is put at its end first. The last
// loop's OnStepComplete comes from MarkComplete.
void TweenCore::FinishLoopsUpTo(int loop) {
  while (currentLoop < loop) {
    bool backwards = loopType == LoopType::Yoyo && currentLoop % 2 == 1;
    Evaluate(backwards ? 0.0 : 1.0);
    if (Interrupted()) return;
    Fire(onStepComplete, "OnStepComplete");
    if (Interrupted()) return;
    ++currentLoop;
    OnLoopStart(currentLoop);
  }
}

void TweenCore::MarkComplete() {
  completed = true;
  Fire(onStepComplete, "OnStepComplete");
  if (killed) return;
  Fire(onComplete, "OnComplete");
  // A sequence can rewind a nested tween and play it again, so its end is not reported as a kill.
  if (!nested && !killNotified) {
    killNotified = true;
    Fire(onKill, "OnKill");
  }
}

void TweenCore::Kill(bool complete) {
  if (killed || (completed && !nested)) return;
  if (complete && !completed) {
    if (completing) return;  // asked again by a callback of the completing step itself
    if (inGoto) {
      completeRequested = true;  // finished once the running step unwinds
      return;
    }
    CompleteNow();
    // Otherwise the sequence could still step it, as Goto accepts a completed nested tween.
    if (nested) killed = true;
    return;
  }
  killed = true;
  if (!killNotified) {
    killNotified = true;
    Fire(onKill, "OnKill");
  }
}

void TweenCore::CompleteNow() {
  if (killed || completed) return;
  // An endless tween ends with the loop it is in.
  if (LoopCount() < 0) loops = currentLoop + 1;
  // Without this flag a callback's Kill(true) would set completeRequested and break off the step
  // before MarkComplete.
  completing = true;
  Goto(TotalDuration());
  completing = false;
}

int TweenCore::KillIfTargets(const GameObject* object, bool complete) {
  if (!object || !hasTarget || target.Get() != object || !IsActive()) return 0;
  Kill(complete);
  return 1;
}

bool TweenCore::Targets(const GameObject* object) const {
  return object && hasTarget && IsActive() && target.Get() == object;
}

void TweenCore::ReleaseCallbacks() {
  onStart = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
  onKill = nullptr;
}

// A tween that never started has no effect to undo. The reset leaves killed alone, so a stopped
// tween stays stopped.
void TweenCore::Rewind() {
  if (started && !killed && CheckTarget()) {
    currentLoop = 0;
    Evaluate(0.0);
  }
  ResetProgress();
}

void TweenCore::ResetProgress() {
  started = false;
  completed = false;
  completeRequested = false;
  currentLoop = 0;
  time = 0.0;
}

// A callback's exception that got past here would leave inGoto set, and Goto would ignore later
// calls.
void TweenCore::Fire(const std::function<void()>& callback, const char* what) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error(std::string("Tween ") + what + (id.empty() ? "" : " of '" + id + "'") + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string("Tween ") + what + (id.empty() ? "" : " of '" + id + "'") + " threw an unknown exception");
  }
}

}  // namespace engine
