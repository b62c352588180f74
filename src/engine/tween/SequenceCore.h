#pragma once
// The timeline behind a Sequence handle: items with start times, all driven from the
// sequence's own time. Forward steps visit the items in start order, backward steps (a yoyo
// loop) in reverse, so callbacks fire in timeline order.
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore : public TweenCore {
public:
  SequenceCore();

  // Places an item at a time on the timeline; the sequence grows to hold it.
  void Place(std::shared_ptr<TweenCore> item, double at);
  // Shifts every item later by seconds and places this one at the start.
  void PlaceFirst(std::shared_ptr<TweenCore> item);
  double Length() const { return length; }
  double LastPlacedStart() const { return lastPlacedStart; }

  int KillIfTargets(const GameObject* object, bool complete) override;
  bool Targets(const GameObject* object) const override;
  void ReleaseCallbacks() override;
  void Rewind() override;
  void ResetProgress() override;

protected:
  void Begin() override;
  void Evaluate(double p) override;
  void OnLoopStart(int loop) override;

private:
  struct Item {
    std::shared_ptr<TweenCore> tween;
    double start;
  };
  void StepItem(Item& item, double t);
  void RewindItems();
  void UpdateLength();

  std::vector<Item> items;
  double length = 0.0;
  double lastPlacedStart = 0.0;
  double lastTime = 0.0;
};

}  // namespace engine
