#pragma once
// Score and collection counters of the level being played. Listens to the four collection
// events from construction until it is destroyed, and answers the level goals' questions.
#include <array>
#include <cstdint>
#include <map>

#include "core/BubbleTypes.h"
#include "core/BubblesCollectedEvent.h"
#include "core/CollectablesCollectedEvent.h"
#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/LeavesCollectedEvent.h"
#include "core/ZeriZediBubblesCollectedEvent.h"
#include "level/IGoalProgress.h"

namespace KorrinMirthbay {

class GameState : public IEventListener<BubblesCollectedEvent>,
                  public IEventListener<CollectablesCollectedEvent>,
                  public IEventListener<LeavesCollectedEvent>,
                  public IEventListener<ZeriZediBubblesCollectedEvent>,
                  public IGoalProgress {
public:
  GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  std::int32_t Score = 0;
  std::map<ColorBubbleType, std::int32_t> ExplodedBubbles;
  std::map<CollectableBubbleType, std::int32_t> CollectedCollectables;
  std::int32_t CollectedLeaves = 0;
  std::int32_t ZeriZediCollected = 0;

  // Zero score and counts, with a count for every colour and collectable kind.
  void Reset();

  void HandleEvent(BubblesCollectedEvent event) override;
  void HandleEvent(CollectablesCollectedEvent event) override;
  void HandleEvent(LeavesCollectedEvent event) override;
  // A collectable-carrying bubble also counts as one Fish collectable.
  void HandleEvent(ZeriZediBubblesCollectedEvent event) override;

  std::int32_t GetExplodedBubbles(ColorBubbleType type) const override;
  std::int32_t GetCollectedCollectables(CollectableBubbleType type) const override;
  std::int32_t GetCollectedLeaves() const override { return CollectedLeaves; }

private:
  // Ended with the state: a dead state must never be called by a later raise.
  std::array<EventManager::Subscription, 4> subscriptions;
};

}  // namespace KorrinMirthbay
