/*
 * Joins a goal widget to the event system: Initialize sets colour and amount, Subscribe registers
 * for collection events, and HandleEvent lowers the count and shows it.
 */
#pragma once
// Counts down the bubbles of one colour still to collect.
#include "core/BubbleTypes.h"
#include "core/BubblesCollectedEvent.h"
#include "core/IEventListener.h"
#include "logic/LevelGoalWidget.h"

namespace KorrinMirthbay {

class CollectBubblesGoalWidget : public LevelGoalWidget, public IEventListener<BubblesCollectedEvent> {
public:
  ColorBubbleType colorBubbleType = ColorBubbleType::Blue;
  // Bubbles still to collect, not those collected; HandleEvent raises a negative result to 0.
  std::int32_t numBubbles = 0;

  void Initialize(ColorBubbleType type, std::int32_t amount);
  void HandleEvent(BubblesCollectedEvent event) override;
  const char* TypeName() const override { return "CollectBubblesGoalWidget"; }

protected:
  EventManager::Subscription Subscribe() override { return EventManager::Subscribe<BubblesCollectedEvent>(*this); }
};

}  // namespace KorrinMirthbay
