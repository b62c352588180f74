#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace engine {

TweenSystem::TweenSystem() {
  tweens.reserve(256);
  incoming.reserve(64);
}

TweenSystem::~TweenSystem() {
  // Closures may hold handles to their own tweens; break such cycles before letting go.
  for (auto& t : tweens) t->ReleaseCallbacks();
  for (auto& t : incoming) t->ReleaseCallbacks();
}

TweenSystem* TweenSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
  if (tween) incoming.push_back(std::move(tween));
}

void TweenSystem::TakeIncoming() {
  for (auto& t : incoming) tweens.push_back(std::move(t));
  incoming.clear();
}

void TweenSystem::Update(float dt) {
  TakeIncoming();
  // The list only changes in TakeIncoming and DropFinished: tweens made by callbacks wait in
  // incoming and kills only mark, so indices stay valid while callbacks run.
  for (std::size_t i = 0; i < tweens.size(); ++i) {
    TweenCore& tween = *tweens[i];
    if (tween.nested || tween.paused || !tween.IsActive()) continue;
    tween.Advance(dt);
  }
  DropFinished();
}

void TweenSystem::DropFinished() {
  auto finished = [](const std::shared_ptr<TweenCore>& t) { return t->nested || !t->IsActive(); };
  for (auto& t : tweens) {
    if (!t->nested && !t->IsActive()) t->ReleaseCallbacks();
  }
  std::erase_if(tweens, finished);
}

template <class Kill>
int TweenSystem::ForEachRoot(Kill&& kill) {
  int count = 0;
  // Completing runs callbacks that may start tweens; only those there at the call are visited.
  std::size_t settled = tweens.size();
  std::size_t waiting = incoming.size();
  for (std::size_t i = 0; i < settled; ++i) {
    std::shared_ptr<TweenCore> keep = tweens[i];
    if (!keep->nested) count += kill(*keep);
  }
  for (std::size_t i = 0; i < waiting && i < incoming.size(); ++i) {
    std::shared_ptr<TweenCore> keep = incoming[i];
    if (!keep->nested) count += kill(*keep);
  }
  return count;
}

int TweenSystem::KillTweensOf(const GameObject* object, bool complete) {
  if (!object) return 0;
  return ForEachRoot([&](TweenCore& t) { return t.KillIfTargets(object, complete); });
}

int TweenSystem::KillById(const std::string& id, bool complete) {
  return ForEachRoot([&](TweenCore& t) {
    if (!t.IsActive() || t.id != id) return 0;
    t.Kill(complete);
    return 1;
  });
}

int TweenSystem::KillAll(bool complete) {
  return ForEachRoot([&](TweenCore& t) {
    if (!t.IsActive()) return 0;
    t.Kill(complete);
    return 1;
  });
}

bool TweenSystem::IsTweening(const GameObject* object) const {
  auto targets = [object](const std::shared_ptr<TweenCore>& t) { return !t->nested && t->Targets(object); };
  return std::any_of(tweens.begin(), tweens.end(), targets) || std::any_of(incoming.begin(), incoming.end(), targets);
}

int TweenSystem::ActiveCount() const {
  auto active = [](const std::shared_ptr<TweenCore>& t) { return !t->nested && t->IsActive(); };
  return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), active) +
                          std::count_if(incoming.begin(), incoming.end(), active));
}

}  // namespace engine
