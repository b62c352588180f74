#pragma once
// The progress function behind every tween handle. Goto(t) puts the tween in the state it
// has t seconds after it started (delay and loops included) and fires the callbacks that
// became due; stepping is just Goto(time + dt), so leftover time always carries on into the
// next loop or the next item of a sequence and nothing drifts.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every second loop plays backwards
  Incremental,  // each loop continues from where the last one ended
};

class TweenCore {
public:
  // Time comparisons snap within this margin, so float frame times end a tween on its frame.
  static constexpr double kTimeEpsilon = 1e-6;

  explicit TweenCore(float durationSeconds = 0.0f);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings (applied before the tween starts; see Tween for the meaning of each).
  float duration;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  std::string id;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  void SetTarget(GameObject* object);
  GameObject* Target() const { return target.Get(); }
  bool HasTarget() const { return hasTarget; }

  // Seconds from start to end, delay and loops included; infinite for endless loops.
  double TotalDuration() const;
  double Time() const { return time; }

  // Moves to local time t (clamped to 0..TotalDuration) and fires what became due.
  void Goto(double t);
  void Advance(double dt) { Goto(time + dt); }
  // Stops; with complete the tween first jumps to its end and fires OnComplete.
  void Kill(bool complete);
  // Stops this tween if its target is object (a sequence: also each item whose target is);
  // returns how many stopped.
  virtual int KillIfTargets(const GameObject* object, bool complete);
  // True while active with object as its target (a sequence: or any active item's).
  virtual bool Targets(const GameObject* object) const;
  // Drops the callbacks of a finished tween, so closures that hold handles to it free it.
  virtual void ReleaseCallbacks();

  bool Started() const { return started; }
  bool Completed() const { return completed; }
  bool Killed() const { return killed; }
  bool TargetLost() const { return targetLost; }
  bool IsActive() const { return !killed && !completed; }

  bool paused = false;
  bool nested = false;       // owned and stepped by a sequence, not by the system
  bool everStepped = false;  // true after the first Goto; settings are frozen from then on

  // Back to the state before it started, undoing its effect (a restarting sequence).
  virtual void Rewind();
  // Forgets progress without undoing it (an incremental sequence loop).
  virtual void ResetProgress();

protected:
  // Once, when the delay is over: capture start values.
  virtual void Begin() {}
  // Apply normalized loop time p in 0..1 (already reversed on yoyo's backward loops).
  virtual void Evaluate(double /*p*/) {}
  // A new loop begins (after the previous one was evaluated at its end).
  virtual void OnLoopStart(int /*loop*/) {}
  // Fires a user callback; exceptions are logged, never thrown into the frame.
  void Fire(const std::function<void()>& callback, const char* what);
  // True when a callback stopped or completed the tween and Goto must return.
  bool Interrupted() const { return killed || completeRequested; }
  void LoseTarget();

private:
  bool CheckTarget();
  int LoopCount() const;
  void EvaluateAt(double elapsedAfterDelay);
  void FinishLoopsUpTo(int loop);
  void MarkComplete();
  void CompleteNow();

  ObjectRef target;
  bool hasTarget = false;
  double time = 0.0;
  int currentLoop = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool targetLost = false;
  bool inGoto = false;
  bool completeRequested = false;
  bool completing = false;
  bool killNotified = false;
};

}  // namespace engine
