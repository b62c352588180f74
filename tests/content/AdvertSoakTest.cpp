// Many adverts in a row on a network that fails often and notifies from a worker thread half
// of the time: no slot may get stuck and every verified reward must be granted exactly once.
#include <gtest/gtest.h>

#include "content/AdvertSceneFixture.h"

namespace KorrinMirthbay::content {
namespace {

class AdvertSoakTest : public AdvertSceneTest {};

TEST_F(AdvertSoakTest, TwoHundredAdvertsOnAnUnreliableThreadedNetwork) {
  config.DemoAdNetwork.InitDelay = 0.1f;
  config.DemoAdNetwork.LoadDelay = 0.1f;
  config.DemoAdNetwork.LoadFailureRate = 0.3f;
  config.DemoAdNetwork.WorkerThreadShare = 0.5f;
  config.DemoAdNetwork.Countdown = 0.5f;
  Start(20261224);
  const std::string coinSlot = "mirthbay_rewarded_coins";
  const std::string lifeSlot = "mirthbay_rewarded_lives";
  const std::int32_t coinReward = config.AdRewardItems[0].RewardMount;

  int watched = 0;
  int answered = 0;
  for (int cycle = 0; cycle < 200; ++cycle) {
    const bool life = cycle % 2 == 1;
    const bool early = cycle % 4 == 3 || cycle % 7 == 0;
    const std::string& slot = life ? lifeSlot : coinSlot;
    ASSERT_TRUE(Loaded(slot)) << "cycle " << cycle << ": the slot never loaded";

    ProgressKeys::NumLives().Set(1);
    const std::int32_t coinsBefore = coins.Balance();
    int answers = 0;
    AdsManager::Instance()->ShowRewardAd(life ? RewardType::Life : RewardType::Coin,
                                         [&](ADError code, const std::string&) {
                                           EXPECT_EQ(code, ADError::ADError_Success);
                                           ++answers;
                                         });
    ASSERT_NE(Overlay(), nullptr) << "cycle " << cycle;
    StepFor(early ? 0.2 : config.DemoAdNetwork.Countdown + 0.05);
    ASSERT_TRUE(TapClose()) << "cycle " << cycle;
    ASSERT_TRUE(StepUntil([&] { return State(slot) != LoadState::Watching; }, 5.0))
        << "cycle " << cycle << ": stuck watching";
    if (!early) {
      ++watched;
      ASSERT_TRUE(StepUntil([&] { return answers == 1; }, 5.0)) << "cycle " << cycle << ": the reward was not answered";
    }
    // A late notification from the worker must not grant anything twice.
    StepFor(0.1);
    network->FlushWorker();
    StepFor(0.05);
    answered += answers;
    EXPECT_EQ(answers, early ? 0 : 1) << "cycle " << cycle;
    EXPECT_EQ(ProgressKeys::NumLives().Get(), life && !early ? config.MaxLives : 1) << "cycle " << cycle;
    EXPECT_EQ(coins.Balance(), coinsBefore + (!life && !early ? coinReward : 0)) << "cycle " << cycle;
  }
  EXPECT_EQ(network->RewardsVerified(), watched);
  EXPECT_EQ(answered, watched);
  EXPECT_GT(watched, 100);
  // Both slots come back for the next player request.
  EXPECT_TRUE(Loaded(coinSlot));
  EXPECT_TRUE(Loaded(lifeSlot));
}

}  // namespace
}  // namespace KorrinMirthbay::content
