/*
 * Keeps running totals by adding each event's amount to a counter, and answers the goal queries
 * from those totals. The constructor subscribes first and then calls Reset, which gives every
 * listed type a zero entry. Score is only zeroed here; no event handler changes it.
 */
#include "logic/GameState.h"

#include "core/EventManager.h"

namespace KorrinMirthbay {

GameState::GameState() {
  subscriptions[0] = EventManager::Subscribe<BubblesCollectedEvent>(*this);
  subscriptions[1] = EventManager::Subscribe<CollectablesCollectedEvent>(*this);
  subscriptions[2] = EventManager::Subscribe<LeavesCollectedEvent>(*this);
  subscriptions[3] = EventManager::Subscribe<ZeriZediBubblesCollectedEvent>(*this);
  Reset();
}

void GameState::Reset() {
  Score = 0;
  ExplodedBubbles.clear();
  CollectedCollectables.clear();
  CollectedLeaves = 0;
  ZeriZediCollected = 0;
  for (ColorBubbleType type : kColorBubbleTypes) ExplodedBubbles[type] = 0;
  for (CollectableBubbleType type : kCollectableBubbleTypes) CollectedCollectables[type] = 0;
}

void GameState::HandleEvent(BubblesCollectedEvent event) { ExplodedBubbles[event.Type] += event.Amount; }

void GameState::HandleEvent(CollectablesCollectedEvent event) { CollectedCollectables[event.Type] += event.Amount; }

void GameState::HandleEvent(LeavesCollectedEvent event) { CollectedLeaves += event.Amount; }

void GameState::HandleEvent(ZeriZediBubblesCollectedEvent event) {
  // One event feeds two totals: an Amount of 2 raises ZeriZediCollected by 2 and the Fish count by
  // 2.
  ZeriZediCollected += event.Amount;
  CollectedCollectables[CollectableBubbleType::Fish] += event.Amount;
}

std::int32_t GameState::GetExplodedBubbles(ColorBubbleType type) const {
  // Uses find because operator[] would insert and cannot be called in a const method; a type
  // without an entry reads as 0.
  auto it = ExplodedBubbles.find(type);
  return it == ExplodedBubbles.end() ? 0 : it->second;
}

std::int32_t GameState::GetCollectedCollectables(CollectableBubbleType type) const {
  auto it = CollectedCollectables.find(type);
  return it == CollectedCollectables.end() ? 0 : it->second;
}

}  // namespace KorrinMirthbay
