/*
 * Drives the advert manager through initialisation, loading, showing, rewarding and closing, and
 * checks slot states, granted balances and the answers given to requesters. A test decides when
 * and on which thread the fake SDK answers, and steps the engine to let time and queued notices
 * through. A slot goes None, Loading, Loaded, Watching and back to None, with a delay before the
 * next load. Rewards arrive apart from closes, so the order of the two decides whether a requester
 * hears anything.
 */
#include <gtest/gtest.h>

#include "economy/AdsFixture.h"
#include "economy/AdsManager.h"
#include "economy/CheckForFreeLives.h"

namespace KorrinMirthbay::testing {
namespace {

using engine::LogLevel;

class AdsManagerTest : public AdsFixture {};

TEST_F(AdsManagerTest, InitialisesAtMostFiveTimesTwoSecondsApart) {
  MakeManager();
  std::vector<double> attempts;
  // 400 frames are 20 s; five attempts need about 8 s, so a sixth would have ample time to show.
  for (int frame = 0; frame < 400; ++frame) {
    const std::size_t before = sdk->Inits.size();
    engine->Step(kFrame);
    if (sdk->Inits.size() > before) {
      attempts.push_back(engine::Time::Now());
      // Failed at once, because an attempt without an answer holds back the next one.
      sdk->AnswerInit(false, "offline");
    }
  }
  ASSERT_EQ(attempts.size(), 5u);
  for (std::size_t i = 1; i < attempts.size(); ++i) {
    // Attempts are made on whole frames, so the gap may exceed 2 s by up to one frame, and the
    // margin covers rounding.
    EXPECT_GE(attempts[i] - attempts[i - 1], 2.0 - 1e-6);
    EXPECT_LE(attempts[i] - attempts[i - 1], 2.0 + kFrame + 1e-6);
  }
  EXPECT_FALSE(AdsManager::Instance()->IsInited());

  // The SDK was asked for privacy and for its permissions with each attempt.
  const AdsSdkConfig& privacy = sdk->Configs.front();
  EXPECT_FALSE(privacy.CanUseWifiState || privacy.CanUseLocation || privacy.CanReadAppList ||
               privacy.CanUsePhoneState || privacy.CanWriteExternalStorage);
  EXPECT_EQ(privacy.MacAddress, "address");
  EXPECT_EQ(sdk->PermissionRequests, 5);

  // Adverts stay unavailable for the rest of the run.
  Answers answers;
  // After the last failure a request is answered on the spot instead of waiting for a network that
  // will not come.
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_EQ(answers.got[0], std::make_pair(ADError::ADError_NotInit, std::string("ADS_Interface not init!!!")));
}

TEST_F(AdsManagerTest, AnAttemptThatNeverAnswersBlocksTheRest) {
  MakeManager();
  // Far longer than five attempts would take, so the single entry shows that the manager waits on
  // the pending answer without a timeout.
  StepFor(30.0);
  EXPECT_EQ(sdk->Inits.size(), 1u);
  EXPECT_TRUE(AdsManager::Instance()->IsInitialising());
  // A late answer still brings the network up.
  sdk->AnswerInit(true, "late");
  Frames(1);
  EXPECT_TRUE(AdsManager::Instance()->IsInited());
  EXPECT_EQ(State("coins"), LoadState::Loading);
}

TEST_F(AdsManagerTest, WithoutAnSdkNothingStarts) {
  AdsManager& manager = MakeManager();
  // Taken away before the first frame, which is when the manager would make its first attempt.
  manager.Sdk = nullptr;
  Frames(3);
  EXPECT_TRUE(sdk->Inits.empty());
}

TEST_F(AdsManagerTest, SlotsFollowTheStateTableRowByRow) {
  MakeManager();
  Frames(1);
  sdk->AnswerInit(true, "ok");
  // Initialised: one slot per Android entry, in configuration order, each None with no delay.
  ASSERT_EQ(AdsManager::Instance()->allRewardAds.size(), 3u);
  // The IOS entry sits second in the configuration, so finding lives here shows it was left out
  // and the order kept.
  EXPECT_EQ(AdsManager::Instance()->allRewardAds[1].first, "lives");
  EXPECT_EQ(State("coins"), LoadState::None);

  // None -> Loading on the next frame, with the request the network expects.
  Frames(1);
  EXPECT_EQ(State("coins"), LoadState::Loading);
  const AdsSlotRequest& request = sdk->LastLoad("coins").Request;
  EXPECT_TRUE(request.SupportDeepLink);
  EXPECT_EQ(request.ImageAcceptedWidth, 1080);
  EXPECT_EQ(request.ImageAcceptedHeight, 1920);
  EXPECT_EQ(request.MediaExtra, "media_extra");
  EXPECT_EQ(request.Orientation, AdsOrientation::Vertical);
  EXPECT_EQ(request.DownloadType, 0);
  EXPECT_FALSE(request.UserId.empty());
  EXPECT_TRUE(sdk->LastLoad("coins").CallbackOnMainThread);
  // One loader serves the requests of all three slots.
  EXPECT_EQ(sdk->LoadersCreated, 1);

  // Loading -> None on a failed load, retried 3 s later.
  sdk->FailLoad("coins");
  EXPECT_EQ(State("coins"), LoadState::None);
  // 58 frames stay below the 3 s delay; three more reach 3.05 s and pass it.
  StepFor(2.9);
  EXPECT_EQ(sdk->LoadCount("coins"), 1);
  StepFor(0.15);
  EXPECT_EQ(sdk->LoadCount("coins"), 2);

  // Loading -> Loaded.
  auto ad = Loaded("coins");

  // Loaded -> Watching: the adapter shows the advert.
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  EXPECT_EQ(State("coins"), LoadState::Watching);
  EXPECT_EQ(ad->Shows, 1);

  // An unverified reward grants nothing and keeps the requester waiting.
  ad->Interaction->OnRewardVerify(false, 1, "gold");
  EXPECT_EQ(coins.Balance(), 100);
  EXPECT_TRUE(answers.got.empty());

  // A verified one grants the configured amount, not the network's, and answers once.
  ad->Interaction->OnRewardVerify(true, 1, "gold");
  // 100 + 500 from the configuration; the 1 in the notice does not count.
  EXPECT_EQ(coins.Balance(), 600);
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_EQ(answers.got[0], std::make_pair(ADError::ADError_Success, std::string()));
  EXPECT_EQ(State("coins"), LoadState::Watching);

  // Watching -> None at the close; the advert is released and the slot reloads 0.1 s later.
  ad->Interaction->OnAdClose();
  EXPECT_EQ(State("coins"), LoadState::None);
  EXPECT_TRUE(ad->Disposed);
  // Shown again before it reloads: the adapter holds an empty entry.
  EXPECT_FALSE(Network().ShowRewardAd("coins"));
  // 0.05 s is under the 0.1 s delay; two more frames make 0.15 s.
  Frames(1);
  EXPECT_EQ(State("coins"), LoadState::None);
  Frames(2);
  EXPECT_EQ(State("coins"), LoadState::Loading);
  EXPECT_EQ(answers.got.size(), 1u);
}

TEST_F(AdsManagerTest, AShowTheAdapterRefusesReloadsAndAnswersNotInit) {
  ReadyManager();
  Loaded("lives");
  // The adapter has lost its adverts behind the manager's back.
  Network().DisposeAds();
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Life, answers.Callback());
  ASSERT_EQ(answers.got.size(), 1u);
  // This text differs from the one for a manager that never came up, so the two refusals can be
  // told apart.
  EXPECT_EQ(answers.got[0], std::make_pair(ADError::ADError_NotInit, std::string("ADError_NotInit2")));
  EXPECT_EQ(State("lives"), LoadState::None);
  Frames(3);
  EXPECT_EQ(State("lives"), LoadState::Loading);
}

TEST_F(AdsManagerTest, OnlyTheFirstSlotOfATypeIsConsidered) {
  // Added before initialisation, since the slots are built from the configuration when the network
  // answers.
  config.AdRewardItems.push_back({RewardPlatform::Android, "more_coins", RewardType::Coin, 50});
  ReadyManager();
  Loaded("more_coins");
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  ASSERT_EQ(answers.got.size(), 1u);
  // The coins slot comes first and is still loading, so the request fails although more_coins
  // could be shown.
  EXPECT_EQ(answers.got[0], std::make_pair(ADError::ADError_NotLoad, std::string("ADError_NotLoad")));
  EXPECT_EQ(State("more_coins"), LoadState::Loaded);

  // A type no slot grants gets no answer at all.
  config.AdRewardItems.clear();
  AdsManager::Instance()->allRewardAds.clear();
  AdsManager::Instance()->ShowRewardAd(RewardType::Life, answers.Callback());
  EXPECT_EQ(answers.got.size(), 1u);
}

TEST_F(AdsManagerTest, EachRewardTypeGrantsItsOwnReward) {
  ProgressKeys::NumLives().Set(2);
  ReadyManager();
  struct Case {
    RewardType type;
    const char* slot;
    std::int32_t coinsAfter;
    std::int32_t livesAfter;
  };
  // Balances carry over from case to case: Life fills 2 lives up to 5, Coin adds 500, and Item
  // changes neither.
  const Case cases[] = {
      {RewardType::Life, "lives", 100, 5},
      {RewardType::Coin, "coins", 600, 5},
      {RewardType::Item, "item", 600, 5},
  };
  for (const Case& c : cases) {
    auto ad = Loaded(c.slot);
    Answers answers;
    AdsManager::Instance()->ShowRewardAd(c.type, answers.Callback());
    ad->Interaction->OnRewardVerify(true, 7, "any");
    ad->Interaction->OnAdClose();
    EXPECT_EQ(coins.Balance(), c.coinsAfter) << c.slot;
    EXPECT_EQ(lives.Lives(), c.livesAfter) << c.slot;
    ASSERT_EQ(answers.got.size(), 1u) << c.slot;
    EXPECT_EQ(answers.got[0].first, ADError::ADError_Success) << c.slot;
  }
}

TEST_F(AdsManagerTest, ALifeRewardStopsTheRefillClockSoTheCountersShowFullLives) {
  config.TimeToNextLife = 1800;
  ProgressKeys::NumLives().Set(2);
  auto& clock = engine::GameObject::Create("FreeLivesChecker")->AddComponent<CheckForFreeLives>();
  clock.GameConfig = &config;
  clock.LivesSystem = &lives;
  clock.CoinsSystem = &coins;
  std::vector<std::int32_t> finished;
  clock.Subscribe(
      this, [](CheckForFreeLives::TimeSpan, std::int32_t) {}, [&](std::int32_t n) { finished.push_back(n); });
  ReadyManager();
  clock.StartCountdown(600);
  // Starting the countdown may notify as well; the list is emptied so that what follows comes from
  // the reward alone.
  finished.clear();
  auto ad = Loaded("lives");
  // An empty callback is accepted, and the reward is paid all the same.
  AdsManager::Instance()->ShowRewardAd(RewardType::Life, {});
  ad->Interaction->OnRewardVerify(true, 1, "life");
  EXPECT_FALSE(clock.IsRunningCountdown());
  EXPECT_EQ(finished, std::vector<std::int32_t>{5});
  // The callback refers to the local finished, which is gone before TearDown destroys the clock.
  clock.Unsubscribe(this);
}

TEST_F(AdsManagerTest, ClosingBeforeTheRewardLeavesTheRequesterUnanswered) {
  ReadyManager();
  auto ad = Loaded("coins");
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  // Neither the skip nor the close calls the waiting callback.
  ad->Interaction->OnVideoSkip();
  ad->Interaction->OnAdClose();
  // A reward reported after the close still pays, but nobody is waiting for it any more.
  ad->Interaction->OnRewardVerify(false, 0, "");
  EXPECT_TRUE(answers.got.empty());
  EXPECT_EQ(coins.Balance(), 100);
  EXPECT_EQ(State("coins"), LoadState::None);
}

TEST_F(AdsManagerTest, ARepeatedAdvertGrantsNothing) {
  ReadyManager();
  auto ad = Loaded("coins");
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  // Again listens to a second showing of the same advert, so not even its close frees the slot.
  ad->Again->OnAdShow();
  ad->Again->OnRewardVerify(true, 10, "gold");
  ad->Again->OnAdClose();
  EXPECT_EQ(coins.Balance(), 100);
  EXPECT_TRUE(answers.got.empty());
  EXPECT_EQ(State("coins"), LoadState::Watching);
}

TEST_F(AdsManagerTest, AWorkerThreadLoadErrorReachesTheManagerOnTheNextFrame) {
  ReadyManager();
  sdk->FailLoad("coins", true);
  EXPECT_EQ(State("coins"), LoadState::Loading);
  Frames(1);
  EXPECT_EQ(State("coins"), LoadState::None);
  // The 3 s run from the hand-over on the main thread, not from the failure on the worker.
  const double failedAt = engine::Time::Now();
  while (sdk->LoadCount("coins") < 2) engine->Step(kFrame);
  EXPECT_NEAR(engine::Time::Now() - failedAt, 3.0, kFrame + 1e-6);
}

TEST_F(AdsManagerTest, AWorkerThreadRewardIsGrantedOnceAndAnswered) {
  ReadyManager();
  // Answered directly rather than through Loaded, which expects the new state at once.
  auto ad = sdk->AnswerLoad("coins", true);
  EXPECT_EQ(State("coins"), LoadState::Loading);
  Frames(1);
  EXPECT_EQ(State("coins"), LoadState::Loaded);
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  OnWorkerThread([&] { ad->Interaction->OnRewardVerify(true, 1, "gold"); });
  // The close comes on the main thread but waits behind the reward, so the requester still
  // hears of the reward before the slot moves on.
  ad->Interaction->OnAdClose();
  // Both wait in one queue. Run at once, the close would have freed the slot before the reward was
  // handled and left the requester unanswered.
  EXPECT_EQ(Network().PendingNotifications(), 2u);
  EXPECT_EQ(coins.Balance(), 100);
  Frames(1);
  EXPECT_EQ(coins.Balance(), 600);
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_EQ(State("coins"), LoadState::None);
  // Further frames must not deliver the reward again; a second grant would make 1100.
  Frames(5);
  EXPECT_EQ(coins.Balance(), 600);
}

TEST_F(AdsManagerTest, AWorkerThreadInitialisationAnswerIsHandedOverOnTheMainThread) {
  MakeManager();
  Frames(1);
  sdk->AnswerInit(true, "ok", true);
  EXPECT_FALSE(AdsManager::Instance()->IsInited());
  Frames(1);
  EXPECT_TRUE(AdsManager::Instance()->IsInited());
}

TEST_F(AdsManagerTest, ClosingASlotTheAdapterNeverHeldStillFreesIt) {
  ReadyManager();
  auto ad = Loaded("coins");
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  // Takes the entry away while the manager still counts the slot as Watching; the close must
  // neither depend on it nor bring it back.
  Network().DisposeAds();
  ASSERT_FALSE(Network().HasEntry("coins"));
  ad->Interaction->OnAdClose();
  EXPECT_EQ(State("coins"), LoadState::None);
  EXPECT_FALSE(Network().HasEntry("coins"));
}

TEST_F(AdsManagerTest, ANewerManagerReplacesTheOlder) {
  AdsManager& first = ReadyManager();
  auto ad = Loaded("coins");
  // Taken while the first object lives; after the next frame the reference first must no longer be
  // used.
  engine::ObjectRef firstObject = first.Owner().Ref();
  AdsManager& second = MakeManager();
  // The change happens while the second is being added: no frame has run, yet the first has
  // released its advert and is no longer initialised.
  EXPECT_EQ(AdsManager::Instance(), &second);
  EXPECT_TRUE(ad->Disposed);
  EXPECT_FALSE(first.IsInited());
  // The newer one starts from nothing: it initialises the network itself.
  EXPECT_FALSE(second.IsInited());
  Frames(1);
  EXPECT_FALSE(firstObject);
  ASSERT_EQ(sdk->Inits.size(), 2u);
  sdk->AnswerInit(true, "again");
  Frames(2);
  EXPECT_TRUE(second.IsInited());
  EXPECT_EQ(State("coins"), LoadState::Loading);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<AdsManager>().size(), 1u);
}

TEST_F(AdsManagerTest, NotificationsForUnknownSlotsChangeNothingAndALateCloseFreesTheSlot) {
  ReadyManager();
  AdsManager& manager = *AdsManager::Instance();
  const std::size_t slots = manager.allRewardAds.size();
  // Each of the four notices below logs one error, hence the + 4 further down; looking up an
  // unknown name adds no slot.
  const std::size_t errorsBefore = ErrorCount();
  manager.OnRewardVideoAdLoad("nope");
  manager.OnRewardVideoAdLoadError("nope");
  manager.OnRewardVerify("nope", true, 1, "x");
  manager.OnAdClose("nope");
  EXPECT_EQ(manager.allRewardAds.size(), slots);
  EXPECT_EQ(manager.FindSlot("nope"), nullptr);
  EXPECT_EQ(coins.Balance(), 100);
  EXPECT_EQ(ErrorCount(), errorsBefore + 4);
  // A close while the slot still loads frees it for a fresh load all the same.
  manager.OnAdClose("coins");
  EXPECT_EQ(State("coins"), LoadState::None);
  Frames(3);
  EXPECT_EQ(State("coins"), LoadState::Loading);
  // The first request and the one after the close; three frames cover the 0.1 s delay.
  EXPECT_EQ(sdk->LoadCount("coins"), 2);
}

}  // namespace
}  // namespace KorrinMirthbay::testing
