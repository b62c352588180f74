#pragma once
// A timeline of tweens, intervals and callbacks. Append places an item after everything so
// far, Join runs it alongside the previously appended item (the shorter one simply ends
// first), Insert places it at a time. Items are stepped from one timeline, so a 0.15 s move
// followed by a 0.2 s move ends after exactly 0.35 s whatever the frame rate.
//
//   Sequence::Create()
//       .Append(Tweens::DOMoveRelative(child, d, 0.15f).SetEase(Ease::Linear))
//       .Append(Tweens::DOMoveRelative(child, -d, 0.2f).SetEase(Ease::Linear))
//       .AppendCallback([this] { Scroll(); });
//
// Items must be added before the sequence's first step (the frame it was made); an item
// already playing on its own or in another sequence is refused with an error. If the target
// of any item is destroyed the whole sequence stops silently, so its later callbacks never
// see a dead object. Give the sequence SetTarget(owner) when its callbacks belong to an
// object, so that it stops with that object too.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
  Sequence() = default;
  // A new, empty, playing sequence registered with the running engine's TweenSystem.
  static Sequence Create();

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  // Places the item at the start and shifts everything else later by its duration.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& JoinCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // The common settings, returning the sequence for chaining. A sequence's easing bends
  // its whole timeline; it is Linear unless set.
  Sequence& SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    Tween::SetLoops(loops, type);
    return *this;
  }
  Sequence& SetTarget(GameObject* target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& SetId(std::string value) {
    Tween::SetId(std::move(value));
    return *this;
  }
  Sequence& OnStart(std::function<void()> f) {
    Tween::OnStart(std::move(f));
    return *this;
  }
  Sequence& OnUpdate(std::function<void()> f) {
    Tween::OnUpdate(std::move(f));
    return *this;
  }
  Sequence& OnStepComplete(std::function<void()> f) {
    Tween::OnStepComplete(std::move(f));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> f) {
    Tween::OnComplete(std::move(f));
    return *this;
  }
  Sequence& OnKill(std::function<void()> f) {
    Tween::OnKill(std::move(f));
    return *this;
  }

private:
  explicit Sequence(std::shared_ptr<TweenCore> sequenceCore) : Tween(std::move(sequenceCore)) {}
};

}  // namespace engine
