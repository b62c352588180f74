/*
 * Joins a goal widget to the event system: Initialize resets the count and stores the target,
 * Subscribe registers for collection events, and HandleEvent counts up and redraws the text.
 */
#pragma once
// Counts collected collectables up to the goal's amount ("2/3").
#include "core/BubbleTypes.h"
#include "core/IEventListener.h"
#include "core/ZeriZediBubblesCollectedEvent.h"
#include "logic/LevelGoalWidget.h"

namespace KorrinMirthbay {

class CollectCollectablesGoalWidget : public LevelGoalWidget, public IEventListener<ZeriZediBubblesCollectedEvent> {
public:
  CollectableBubbleType collectableType = CollectableBubbleType::Fish;
  // Collected so far, counting up from 0; HandleEvent lowers it to maxnumBubbles when an event
  // overshoots.
  std::int32_t numBubbles = 0;
  std::int32_t maxnumBubbles = 0;

  void Initialize(CollectableBubbleType type, std::int32_t amount);
  void HandleEvent(ZeriZediBubblesCollectedEvent event) override;
  const char* TypeName() const override { return "CollectCollectablesGoalWidget"; }

protected:
  EventManager::Subscription Subscribe() override {
    return EventManager::Subscribe<ZeriZediBubblesCollectedEvent>(*this);
  }

private:
  void ShowCounts();
};

}  // namespace KorrinMirthbay
