#pragma once
// A handle to a running tween: a value over a duration, shaped by an easing curve. Handles
// are cheap to copy, may outlive the tween, and do nothing when empty, so game code keeps
// them freely. Tweens start on their own (made by the factories of Tweens.h) and are
// stepped by the TweenSystem with the engine clock.
//
//   Tweens::DOMove(bubble, target, 0.05f).SetEase(Ease::Linear).OnComplete([this] { Land(); });
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class GameObject;

class Tween {
public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> tweenCore) : core(std::move(tweenCore)) {}

  // Settings take effect when given before the tween's first step (the frame it was made).
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops: how many times to play, -1 for ever. Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value becomes an offset from wherever the value is; relative tweens apply
  // their change step by step, so several of them on one value add up.
  Tween& SetRelative(bool relative = true);
  // The tween stops (silently, no callbacks) once this object is destroyed, and
  // TweenSystem::KillTweensOf finds it. Factories set the animated object for you.
  Tween& SetTarget(GameObject* target);
  Tween& SetId(std::string id);

  Tween& OnStart(std::function<void()> callback);         // once, when the delay is over
  Tween& OnUpdate(std::function<void()> callback);        // after every step
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
  Tween& OnComplete(std::function<void()> callback);      // once, at the very end
  Tween& OnKill(std::function<void()> callback);          // once, when it stops for any reason

  // Stops; with complete it first jumps to the end value and fires OnComplete.
  // Safe from inside the tween's own callbacks.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Not yet finished nor killed (also true while waiting out its delay).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Reached its end (a killed tween is not complete).
  bool IsComplete() const;
  // Seconds of one loop, or of all of them with the delay when includeLoops.
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;

  bool IsValid() const { return core != nullptr; }
  explicit operator bool() const { return IsValid(); }
  const std::shared_ptr<TweenCore>& Core() const { return core; }

protected:
  std::shared_ptr<TweenCore> core;
};

}  // namespace engine
