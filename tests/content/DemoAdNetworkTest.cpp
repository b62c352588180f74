/*
 * Plays rewarded adverts from request to payout and checks what the player gets for them. A test
 * sets the config or saved progress it depends on, calls Start, waits for a slot to load, has
 * AdsManager show it, and then moves game time on by hand. The reward is paid when the overlay
 * closes after a finished countdown, so the deciding checks come after TapClose and a short
 * StepFor. The other tests cover what surrounds that path: retried initialisation and loads, a
 * scene change, and the back key.
 */
#include <gtest/gtest.h>

#include "content/AdvertSceneFixture.h"
#include "content/DemoAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "ui/BaseScreen.h"

namespace KorrinMirthbay::content {
namespace {

TEST_F(AdvertSceneTest, WatchingToTheEndRefillsLivesOnce) {
  ProgressKeys::NumLives().Set(2);
  Start();
  ASSERT_TRUE(Loaded("mirthbay_rewarded_lives"));
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Life, answers.Callback());
  Step();
  DemoAdvertOverlay* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->CountdownText->GetText(), "Reward in 3 seconds");
  ASSERT_NE(InterfaceTap::Topmost("DemoAdvertLabel"), nullptr);

  // The countdown runs on game time.
  StepFor(2.0);
  EXPECT_EQ(overlay->CountdownText->GetText(), "Reward in 1 second");
  StepFor(1.0);
  EXPECT_EQ(overlay->CountdownText->GetText(), "Reward earned");
  // The finished countdown alone pays nothing: lives stay at 2 until the overlay is closed below.
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 2);

  ASSERT_TRUE(TapClose());
  StepFor(0.2);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ProgressKeys::NumLives().Get(), config.MaxLives);
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_EQ(answers.got[0].first, ADError::ADError_Success);
  EXPECT_EQ(network->RewardsVerified(), 1);

  // The slot reloads for the next advert, and the player's lives are not touched again.
  ASSERT_TRUE(Loaded("mirthbay_rewarded_lives"));
  EXPECT_EQ(answers.got.size(), 1u);
}

TEST_F(AdvertSceneTest, ClosingEarlyGrantsNothing) {
  Start();
  ASSERT_TRUE(Loaded("mirthbay_rewarded_coins"));
  const std::int32_t before = coins.Balance();
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  StepFor(1.5);
  ASSERT_TRUE(TapClose());
  StepFor(0.2);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(coins.Balance(), before);
  // After an early close the callback is not called at all, not even with an error, and the slot
  // stays at None instead of reloading.
  EXPECT_TRUE(answers.got.empty());
  EXPECT_EQ(State("mirthbay_rewarded_coins"), LoadState::None);
  EXPECT_EQ(network->RewardsVerified(), 0);
}

TEST_F(AdvertSceneTest, ACoinAdvertAddsTheConfiguredCoinsAndTheOverlayBlocksWhatIsBelow) {
  Start();
  ASSERT_TRUE(Loaded("mirthbay_rewarded_coins"));
  const std::int32_t before = coins.Balance();
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, {});
  Step();
  // Only the overlay answers a press anywhere on the screen.
  EXPECT_EQ(InterfaceTap::Topmost("Sky")->Parent(), &Overlay()->Owner());
  StepFor(config.DemoAdNetwork.Countdown);
  ASSERT_TRUE(TapClose());
  StepFor(0.2);
  EXPECT_EQ(coins.Balance(), before + config.AdRewardItems[0].RewardMount);
}

TEST_F(AdvertSceneTest, InitialisationFailuresAreRetriedUntilOneSucceeds) {
  struct Case {
    std::int32_t failures;
    bool comesUp;
  };
  // Two failures need a third attempt, 2 + 1 = 3. Five failures use up kInitAttempts and the
  // manager stays down.
  for (const Case c : {Case{2, true}, Case{5, false}}) {
    config.DemoAdNetwork.InitFailures = c.failures;
    Start();
    StepFor(20.0);
    EXPECT_EQ(manager->IsInited(), c.comesUp) << c.failures;
    EXPECT_EQ(network->InitAttempts(), c.comesUp ? c.failures + 1 : AdsManager::kInitAttempts) << c.failures;
    // Start needs a clean fixture each round. gtest calls TearDown again after the last round, so
    // it has to bear two calls in a row.
    TearDown();
  }
}

TEST_F(AdvertSceneTest, FailedLoadsAreRetriedThreeSecondsLater) {
  config.DemoAdNetwork.LoadFailureRate = 1.0f;
  Start();
  StepFor(1.0);
  const int first = network->LoadRequests();
  EXPECT_EQ(first, 2);
  // A failure rate of 1 fails the first 2 requests, and 3.1 s later the total is 4: one retry for
  // each.
  StepFor(3.1);
  EXPECT_EQ(network->LoadRequests(), 2 * first);
  EXPECT_EQ(State("mirthbay_rewarded_coins"), LoadState::Loading);

  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  // No frame is stepped between the call and this check: with nothing loaded, the error arrives
  // before ShowRewardAd returns.
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_EQ(answers.got[0], std::make_pair(ADError::ADError_NotLoad, std::string("ADError_NotLoad")));
}

TEST_F(AdvertSceneTest, TheOverlaySurvivesASceneLoad) {
  Start();
  engine->RegisterScene("Other", [] { engine::GameObject::Create("Thing"); });
  ASSERT_TRUE(Loaded("mirthbay_rewarded_coins"));
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, {});
  engine->LoadScene("Other");
  Step();
  ASSERT_NE(Overlay(), nullptr);
  ASSERT_TRUE(TapClose());
  StepFor(0.2);
  EXPECT_EQ(State("mirthbay_rewarded_coins"), LoadState::None);
}

// Sits below the advert and counts the back presses that get through to it, in place of the base
// class's own reaction.
class BackCountingScreen : public BaseScreen {
public:
  int backs = 0;
  void OnBackPressed() override { ++backs; }
};

TEST_F(AdvertSceneTest, TheBackKeyClosesTheAdvertAndNotTheScreenBelow) {
  Start();
  auto& screen = engine::GameObject::Create("Screen")->AddComponent<BackCountingScreen>();
  ASSERT_TRUE(Loaded("mirthbay_rewarded_coins"));
  const std::int32_t before = coins.Balance();
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  StepFor(0.5);
  engine::Input::FeedKey(engine::Key::Escape);
  // Two frames leave time for the key to be read and for the overlay to go.
  Step();
  Step();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(screen.backs, 0);
  // Closed before the countdown ran out: nothing earned.
  EXPECT_EQ(coins.Balance(), before);
  EXPECT_TRUE(answers.got.empty());
  // With the advert gone, the screen has its keys back.
  engine::Input::FeedKey(engine::Key::Escape);
  Step();
  EXPECT_EQ(screen.backs, 1);
}

}  // namespace
}  // namespace KorrinMirthbay::content
