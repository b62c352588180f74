/*
 * Forwards each call on a handle to the core it shares with its copies, so a setting made through
 * one copy shows in all of them. An empty handle ignores settings and commands, and answers
 * queries with false or zero. The setters return the handle itself for chaining and do not check
 * whether the tween has already stepped.
 */
#include "engine/tween/Tween.h"

#include <limits>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (core) core->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core) core->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!core) return *this;
  // Any negative count becomes -1, the mark for endless, and 0 becomes 1: -5 gives -1, 3 stays 3.
  core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  core->loopType = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core) core->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
  if (core) core->SetTarget(target);
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (core) core->id = std::move(id);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // Each event holds a single callback; setting another replaces the one before.
  if (core) core->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core) core->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (core) core->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core) core->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (core) core->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (core) core->Kill(complete);
}

void Tween::Pause() {
  if (core) core->paused = true;
}

void Tween::Play() {
  // This only lifts the pause; a tween that is no longer active stays so.
  if (core) core->paused = false;
}

bool Tween::IsActive() const { return core && core->IsActive(); }

bool Tween::IsPlaying() const { return IsActive() && !core->paused; }

bool Tween::IsComplete() const { return core && core->Completed(); }

float Tween::Duration(bool includeLoops) const {
  if (!core) return 0.0f;
  // One loop, without the delay; for a sequence this is the length of its timeline.
  if (!includeLoops) return core->duration;
  double total = core->TotalDuration();
  return total == std::numeric_limits<double>::infinity() ? std::numeric_limits<float>::infinity()
                                                          : static_cast<float>(total);
}

float Tween::Elapsed() const { return core ? static_cast<float>(core->Time()) : 0.0f; }

}  // namespace engine
