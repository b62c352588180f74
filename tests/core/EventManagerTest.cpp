/*
 * Drives the static event registry with small recording listeners and with the real GameState. The
 * registry outlives each test, so listeners must be taken off again, and counts are compared with
 * the number found at the start, not with zero. The checks cover delivery order, repeated
 * registrations, types without an entry, and listeners that go away while still registered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/BubblesCollectedEvent.h"
#include "core/CollectablesCollectedEvent.h"
#include "core/EventManager.h"
#include "core/LeavesCollectedEvent.h"
#include "core/ZeriZediBubblesCollectedEvent.h"
#include "engine/platform/Log.h"
#include "logic/GameState.h"

namespace KorrinMirthbay {
namespace {

// Event types of their own, so that these tests see fresh registry entries.
struct PingEvent {
  int Value;
};
// No test may register a listener for this type: the missing-entry checks depend on it.
struct NeverRegisteredEvent {
  int Value;
};

class Recorder : public IEventListener<PingEvent> {
public:
  explicit Recorder(std::vector<int>* sink, int tag = 0) : out(sink), id(tag) {}
  // Packs value and tag into one number: value 1 at tag 2 records 12. Tags must stay below 10 to
  // be told apart.
  void HandleEvent(PingEvent event) override { out->push_back(event.Value * 10 + id); }

private:
  std::vector<int>* out;
  int id;
};

TEST(EventManagerTest, DeliversInRegistrationOrderWithRepeatsAndRemovesOneOccurrence) {
  std::vector<int> got;
  Recorder first(&got, 1);
  Recorder second(&got, 2);
  Recorder stranger(&got, 3);
  EventManager::RegisterListener<PingEvent>(first);
  EventManager::RegisterListener<PingEvent>(second);
  EventManager::RegisterListener<PingEvent>(first);
  EventManager::RaiseEvent(PingEvent{1});
  EXPECT_EQ(got, (std::vector<int>{11, 12, 11}));

  got.clear();
  EventManager::UnregisterListener<PingEvent>(stranger);  // not in the list: nothing changes
  EventManager::UnregisterListener<PingEvent>(first);
  EventManager::RaiseEvent(PingEvent{2});
  // The earliest registration of the first listener was removed, leaving second, then first.
  // Removing the later one would have given 21, 22.
  EXPECT_EQ(got, (std::vector<int>{22, 21}));

  EventManager::UnregisterListener<PingEvent>(first);
  EventManager::UnregisterListener<PingEvent>(second);
  got.clear();
  // The entry outlives its last listener, which is why this raise is quiet while a type that never
  // had one throws.
  EXPECT_TRUE(EventManager::HasEntry<PingEvent>());
  EXPECT_NO_THROW(EventManager::RaiseEvent(PingEvent{3}));  // an empty list does nothing
  EXPECT_TRUE(got.empty());
}

TEST(EventManagerTest, ATypeThatNeverHadAListenerIsAMissingKeyForRaiseAndUnregister) {
  class Lonely : public IEventListener<NeverRegisteredEvent> {
    void HandleEvent(NeverRegisteredEvent) override {}
  } lonely;
  EXPECT_THROW(EventManager::RaiseEvent(NeverRegisteredEvent{1}), MissingEventTypeError);
  EXPECT_THROW(EventManager::UnregisterListener<NeverRegisteredEvent>(lonely), MissingEventTypeError);
  EXPECT_FALSE(EventManager::HasEntry<NeverRegisteredEvent>());
}

TEST(EventManagerTest, GameStateCountsEveryRecordAndLeavesTheBusWhenDestroyed) {
  const std::size_t before = EventManager::ListenerCount<BubblesCollectedEvent>();
  const std::size_t carriedBefore = EventManager::ListenerCount<ZeriZediBubblesCollectedEvent>();
  {
    // The inner block ends the state's life before the counts are checked again.
    GameState state;
    EXPECT_EQ(EventManager::ListenerCount<BubblesCollectedEvent>(), before + 1);
    EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Red, 1));
    EventManager::RaiseEvent(CollectablesCollectedEvent(CollectableBubbleType::Fish, 2));
    // This one event raises two tallies: the carried count, and the Fish count from 2 to 3.
    EventManager::RaiseEvent(ZeriZediBubblesCollectedEvent(1));
    EventManager::RaiseEvent(LeavesCollectedEvent(1));
    EXPECT_EQ(state.GetExplodedBubbles(ColorBubbleType::Red), 1);
    EXPECT_EQ(state.ZeriZediCollected, 1);
    // Two plain collectables and one carried by a bubble.
    EXPECT_EQ(state.GetCollectedCollectables(CollectableBubbleType::Fish), 3);
    EXPECT_EQ(state.GetCollectedLeaves(), 1);
    state.Reset();
    // Reset keeps the keys, six colours and one collectable, and sets the red count back to zero.
    EXPECT_EQ(state.ExplodedBubbles.size(), 6u);
    EXPECT_EQ(state.CollectedCollectables.size(), 1u);
    EXPECT_EQ(state.GetExplodedBubbles(ColorBubbleType::Red), 0);
  }
  EXPECT_EQ(EventManager::ListenerCount<BubblesCollectedEvent>(), before);
  EXPECT_EQ(EventManager::ListenerCount<ZeriZediBubblesCollectedEvent>(), carriedBefore);
  // A raise after the state's death must reach nobody (a sanitizer build would catch it).
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Red, 1));
}

TEST(EventManagerTest, SubscriptionsEndWithTheirScopeAndADyingListenerLeavesTheBus) {
  std::vector<int> got;
  Recorder kept(&got, 1);
  // Declared outside the block so that it can take over the registration and outlive the inner
  // guard; the 21 recorded later proves that it did.
  EventManager::Subscription outer;
  {
    EventManager::Subscription inner = EventManager::Subscribe<PingEvent>(kept);
    EventManager::RaiseEvent(PingEvent{1});
    outer = std::move(inner);  // the registration moves; the moved-from guard ends nothing
  }
  EventManager::RaiseEvent(PingEvent{2});
  EXPECT_EQ(got, (std::vector<int>{11, 21}));
  outer.Reset();
  EXPECT_FALSE(outer.Active());
  EventManager::RaiseEvent(PingEvent{3});
  EXPECT_EQ(got.size(), 2u);

  // Must exist before the forgetful listener dies, because the error is logged at its destruction.
  engine::CaptureSink log;
  const std::size_t before = EventManager::ListenerCount<PingEvent>();
  {
    Recorder forgetful(&got, 2);
    EventManager::RegisterListener<PingEvent>(forgetful);
    // Registered twice, so the destructor has to remove both occurrences for the count to return
    // to its start.
    EventManager::RegisterListener<PingEvent>(forgetful);
  }
  EXPECT_EQ(EventManager::ListenerCount<PingEvent>(), before);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "still registered"));
  EventManager::RaiseEvent(PingEvent{4});
  EXPECT_EQ(got.size(), 2u);
}

}  // namespace
}  // namespace KorrinMirthbay
