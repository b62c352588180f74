#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine {

SequenceCore::SequenceCore() : TweenCore(0.0f) { ease = Ease::Linear; }

void SequenceCore::Place(std::shared_ptr<TweenCore> item, double at) {
  at = std::max(0.0, at);
  // After every item that starts at the same time or earlier: ties keep the order of adding.
  auto pos = std::upper_bound(items.begin(), items.end(), at, [](double t, const Item& i) { return t < i.start; });
  items.insert(pos, Item{std::move(item), at});
  lastPlacedStart = at;
  UpdateLength();
}

void SequenceCore::PlaceFirst(std::shared_ptr<TweenCore> item) {
  double shift = item->TotalDuration();
  for (Item& i : items) i.start += shift;
  items.insert(items.begin(), Item{std::move(item), 0.0});
  lastPlacedStart = 0.0;
  UpdateLength();
}

void SequenceCore::UpdateLength() {
  length = 0.0;
  for (const Item& i : items) length = std::max(length, i.start + i.tween->TotalDuration());
  duration = static_cast<float>(length);
}

void SequenceCore::Begin() { lastTime = 0.0; }

void SequenceCore::Evaluate(double p) {
  double eased = ease == Ease::Linear ? p : static_cast<double>(ApplyEase(ease, static_cast<float>(p)));
  double t = eased * length;
  bool backwards = t < lastTime;
  lastTime = t;
  if (backwards) {
    for (std::size_t i = items.size(); i-- > 0;) {
      StepItem(items[i], t);
      if (Interrupted()) return;
    }
  } else {
    for (std::size_t i = 0; i < items.size(); ++i) {
      StepItem(items[i], t);
      if (Interrupted()) return;
    }
  }
}

void SequenceCore::StepItem(Item& item, double t) {
  TweenCore& tween = *item.tween;
  if (tween.Killed()) {
    if (tween.TargetLost()) LoseTarget();
    return;
  }
  if (!tween.Started() && t + kTimeEpsilon < item.start) return;
  double local = std::max(0.0, t - item.start);
  // An item resting at either end leaves its value alone, free for other tweens to animate.
  if (tween.Completed() && local >= tween.TotalDuration()) return;
  if (tween.Started() && local <= 0.0 && tween.Time() <= 0.0) return;
  tween.Goto(local);
  // An item whose object is gone stops the whole sequence: what follows it is about that object.
  if (tween.TargetLost()) LoseTarget();
}

void SequenceCore::OnLoopStart(int loop) {
  lastTime = 0.0;
  switch (loopType) {
    case LoopType::Restart: RewindItems(); break;
    case LoopType::Yoyo:
      // Forward again after a backward loop: the items are at their start, let them replay.
      if (loop % 2 == 0) {
        for (Item& i : items) i.tween->ResetProgress();
      }
      break;
    case LoopType::Incremental:
      for (Item& i : items) i.tween->ResetProgress();
      break;
  }
}

void SequenceCore::Rewind() {
  RewindItems();
  if (!TargetLost()) ResetProgress();
}

void SequenceCore::ResetProgress() {
  TweenCore::ResetProgress();
  for (Item& i : items) i.tween->ResetProgress();
  lastTime = 0.0;
}

void SequenceCore::RewindItems() {
  for (std::size_t i = items.size(); i-- > 0;) {
    items[i].tween->Rewind();
    if (items[i].tween->TargetLost()) {
      LoseTarget();
      return;
    }
  }
  lastTime = 0.0;
}

int SequenceCore::KillIfTargets(const GameObject* object, bool complete) {
  int count = TweenCore::KillIfTargets(object, complete);
  if (count > 0) return count;
  for (Item& i : items) count += i.tween->KillIfTargets(object, complete);
  return count;
}

bool SequenceCore::Targets(const GameObject* object) const {
  if (TweenCore::Targets(object)) return true;
  if (!IsActive()) return false;
  return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.tween->Targets(object); });
}

void SequenceCore::ReleaseCallbacks() {
  TweenCore::ReleaseCallbacks();
  for (Item& i : items) i.tween->ReleaseCallbacks();
}

}  // namespace engine
