/*
 * Checks the coin balance, purchases, subscribers, lives and balance texts against an in-memory
 * store. Operations go through the systems while most checks read the stored keys back, so a
 * change has to reach the store to count. The purchase test installs a store of its own that dies
 * after a set number of writes, then looks at what survived on its disk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/DyingStore.h"
#include "core/ProgressKeys.h"
#include "economy/BalanceText.h"
#include "economy/CoinsSystem.h"
#include "economy/LivesSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {
namespace {

class CoinsSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    config.InitialCoins = 1000;
    config.MaxLives = 5;
  }
  engine::MemoryStore store;
  // Refers to store, so it must be declared after it: members are destroyed in reverse, which ends
  // the installation while the store still exists.
  engine::Prefs::Installation storeInstall{store};
  GameConfiguration config;
};

TEST_F(CoinsSystemTest, BalanceStartsAtInitialCoinsAndNeverGoesBelowZero) {
  CoinsSystem coins(&config);
  std::vector<int> told;
  coins.Subscribe(this, [&](int c) { told.push_back(c); });
  coins.BuyCoins(250);
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 1250) << "an absent balance starts at InitialCoins";
  // Set writes the key without going through coins, so the subscriber hears nothing; told
  // therefore ends with three values, one for each buy or spend.
  ProgressKeys::NumCoins().Set(40);
  coins.SpendCoins(100);
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 0);
  // This is 647 below the largest 32-bit int, so adding 1,000,000 in plain int would overflow.
  ProgressKeys::NumCoins().Set(2'147'483'000);
  coins.BuyCoins(1'000'000);
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 2'147'483'647) << "a sum past the integer range stops at its top";
  EXPECT_EQ(told, (std::vector<int>{1250, 0, 2'147'483'647}));
  coins.Unsubscribe(this);
}

// A kill at any write of a purchase leaves the coins and what they buy both or neither, and a
// balance that is short buys nothing.
TEST_F(CoinsSystemTest, APurchaseIsOneCommitOfTheCoinsAndWhatTheyBuy) {
  const IntKey stock = ProgressKeys::NumBoosters(PurchasableBoosterBubbleType::SuperAim);
  for (int writes = 0; writes <= 3; ++writes) {
    testing::DyingStore dying(writes);
    engine::Prefs::Installation install(dying);
    CoinsSystem coins(&config);
    bool bought = false;
    try {
      bought = coins.Purchase(240, [&] { stock.Set(stock.Get() + 3); });
    } catch (const testing::DyingStore::Killed&) {
    }
    engine::MemoryStore disk = dying.Disk();
    // A missing balance reads as the initial 1000, so only a committed payment gives 1000 - 240 =
    // 760. The boosters must be 3 exactly when that holds.
    const bool paid = disk.GetInt(std::string(ProgressKeys::NumCoinsName), 1000) == 760;
    EXPECT_EQ(paid, disk.GetInt(stock.Name()) == 3) << "killed after " << writes << " writes";
    EXPECT_EQ(bought, !dying.WasKilled());
  }
  CoinsSystem coins(&config);
  // One coin short of the price: the granting callback must not run and the balance must stay as
  // it was.
  ProgressKeys::NumCoins().Set(239);
  bool granted = false;
  EXPECT_FALSE(coins.Purchase(240, [&] { granted = true; }));
  EXPECT_FALSE(granted);
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 239);
}

TEST_F(CoinsSystemTest, SubscribersRunInOrderAndUnsubscribeTakesTheLatestEntry) {
  CoinsSystem coins(&config);
  std::vector<char> calls;
  int a = 0, b = 0;
  coins.Subscribe(&a, [&](int) { calls.push_back('a'); });
  coins.Subscribe(&b, [&](int) { calls.push_back('b'); });
  coins.Subscribe(&a, [&](int) { calls.push_back('A'); });
  coins.BuyCoins(1);
  EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'A'}));
  calls.clear();
  // &a holds two entries; the later one, 'A', goes and the first keeps its place ahead of 'b'.
  coins.Unsubscribe(&a);
  coins.Unsubscribe(&calls);  // never subscribed: nothing happens
  coins.BuyCoins(1);
  EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
  coins.Unsubscribe(&a);
  coins.Unsubscribe(&b);
  EXPECT_EQ(coins.SubscriberCount(), 0u);
}

TEST_F(CoinsSystemTest, LivesStayWithinZeroAndTheMaximum) {
  const LivesSystem lives;
  // Each row stores a count, runs one operation and reads the count back. The row with the largest
  // int shows that adding a life to it ends at 5 and does not wrap round.
  struct Case {
    int stored;
    void (LivesSystem::*op)(const GameConfiguration&) const;
    int expected;
  } cases[] = {
      {5, &LivesSystem::AddLife, 5},
      {4, &LivesSystem::AddLife, 5},
      {0, &LivesSystem::RemoveLife, 0},
      {3, &LivesSystem::RemoveLife, 2},
      {2'147'483'647, &LivesSystem::AddLife, 5},
      {1, &LivesSystem::Refill, 5},
  };
  for (const Case& c : cases) {
    ProgressKeys::NumLives().Set(c.stored);
    (lives.*c.op)(config);
    EXPECT_EQ(ProgressKeys::NumLives().Get(), c.expected) << c.stored;
  }
}

TEST(BalanceTextTest, ThousandsAndCountdown) {
  const std::pair<std::int64_t, const char*> numbers[] = {{0, "0"},          {999, "999"},           {1000, "1,000"},
                                                          {65000, "65,000"}, {1234567, "1,234,567"}, {-1500, "-1,500"}};
  for (auto [value, text] : numbers) EXPECT_EQ(BalanceText::Thousands(value).Resolve(), text);
  using std::chrono::seconds;
  // Whole hours fall away: 3725 s is 1 h 2 min 5 s and reads 02:05.
  const std::pair<seconds, const char*> spans[] = {{seconds(3725), "02:05"},
                                                   {seconds(1800), "30:00"},
                                                   {seconds(59), "00:59"},
                                                   {seconds(0), "00:00"},
                                                   {seconds(3600), "00:00"}};
  for (auto [span, text] : spans) EXPECT_EQ(BalanceText::Countdown(span).Resolve(), text) << span.count();
}

}  // namespace
}  // namespace KorrinMirthbay
