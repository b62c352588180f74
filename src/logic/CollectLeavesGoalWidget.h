/*
 * Joins a goal widget to the event system: Initialize sets the amount, Subscribe registers for
 * leaf events, and HandleEvent lowers the count and shows it.
 */
#pragma once
// Counts down the leaves still to free.
#include "core/IEventListener.h"
#include "core/LeavesCollectedEvent.h"
#include "logic/LevelGoalWidget.h"

namespace KorrinMirthbay {

class CollectLeavesGoalWidget : public LevelGoalWidget, public IEventListener<LeavesCollectedEvent> {
public:
  // Leaves still to free, not those already freed.
  std::int32_t numLeaves = 0;

  void Initialize(std::int32_t amount);
  void HandleEvent(LeavesCollectedEvent event) override;
  const char* TypeName() const override { return "CollectLeavesGoalWidget"; }

protected:
  EventManager::Subscription Subscribe() override { return EventManager::Subscribe<LeavesCollectedEvent>(*this); }
};

}  // namespace KorrinMirthbay
