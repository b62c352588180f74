#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "economy/AdsFixture.h"
#include "economy/AdsMainThreadQueue.h"
#include "economy/AdsRewardNetwork.h"

namespace KorrinMirthbay::testing {
namespace {

using engine::LogLevel;

class AdsRewardNetworkTest : public AdsFixture {};

// Download, cache, show and progress notices carry no outcome: from either thread they leave
// the slot, the balance and the queue as they were, and a repeat-show's reward pays nothing.
TEST_F(AdsRewardNetworkTest, NoticesWithoutAnOutcomeReachNothing) {
  ReadyManager();
  auto ad = Loaded("coins");
  Answers answers;
  AdsManager::Instance()->ShowRewardAd(RewardType::Coin, answers.Callback());
  AdsSdkAppDownloadListener& download = *ad->Download;
  AdsSdkRewardVideoAdListener& load = *sdk->LastLoad("coins").Listener;
  auto notices = [&] {
    download.OnIdle();
    download.OnDownloadActive(100, 10, "a.apk", "A");
    download.OnDownloadPaused(100, 10, "a.apk", "A");
    download.OnDownloadFailed(100, 10, "a.apk", "A");
    download.OnDownloadFinished(100, "a.apk", "A");
    download.OnInstalled("a.apk", "A");
    load.OnRewardVideoCached();
    load.OnRewardVideoCached(ad);
    ad->Interaction->OnAdShow();
    ad->Interaction->OnAdVideoBarClick();
    ad->Interaction->OnVideoComplete();
    ad->Interaction->OnVideoSkip();
    ad->Interaction->OnVideoError();
    ad->Again->OnAdShow();
    ad->Again->OnRewardVerify(true, 10, "gold");
    ad->Again->OnAdClose();
    ad->Again->OnVideoError();
  };
  notices();
  OnWorkerThread(notices);
  EXPECT_EQ(Network().PendingNotifications(), 0u);
  Frames(2);
  EXPECT_EQ(State("coins"), LoadState::Watching);
  EXPECT_EQ(coins.Balance(), 100);
  EXPECT_TRUE(answers.got.empty());
}

// The queue knows the thread it was made on: from there an action runs at once, from any other
// thread it waits for the next hand-over, and one from the main thread waits behind it.
TEST(AdsMainThreadQueueTest, KnowsItsMainThreadAndKeepsTheOrder) {
  AdsRewardNetwork adapter(std::make_shared<FakeAdsSdk>());
  AdsMainThreadQueue queue(&adapter);
  std::vector<int> ran;
  EXPECT_TRUE(queue.OnMainThread());
  queue.Forward([&](AdsRewardNetwork& a) {
    EXPECT_EQ(&a, &adapter);
    ran.push_back(1);
  });
  EXPECT_EQ(ran, std::vector<int>{1});
  bool workerIsMain = true;
  std::thread worker([&] {
    workerIsMain = queue.OnMainThread();
    queue.Forward([&](AdsRewardNetwork&) { ran.push_back(2); });
  });
  worker.join();
  EXPECT_FALSE(workerIsMain);
  queue.Forward([&](AdsRewardNetwork&) { ran.push_back(3); });
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(queue.PendingCount(), 2u);
  queue.Deliver();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // Once detached, nothing runs any more.
  queue.Detach();
  queue.Forward([&](AdsRewardNetwork&) { ran.push_back(4); });
  queue.Deliver();
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(AdsRewardNetworkTest, MissingExtraInformationIsNamed) {
  ReadyManager();
  auto ad = std::make_shared<FakeAdvert>();
  ad->ExtraInfo.erase("materialMetaIsFromPreload");
  sdk->LastLoad("coins").Listener->OnRewardVideoAdLoad(ad);
  EXPECT_TRUE(Logged(LogLevel::Information,
                     "OnRewardVideoAdLoad info:  expireTimestamp=1767225600,materialMetaIsFromPreload=(missing)"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "materialMetaIsFromPreload"));
  EXPECT_EQ(State("coins"), LoadState::Loaded);
}

TEST_F(AdsRewardNetworkTest, AReloadReleasesTheAdvertItHeld) {
  ReadyManager();
  auto first = Loaded("coins");
  Network().LoadRewardAd("coins", true);
  EXPECT_TRUE(first->Disposed);
  EXPECT_TRUE(Network().HasEntry("coins"));
  EXPECT_FALSE(Network().HoldsAdvert("coins"));
  // The loader is made once; permissions are asked for every time it is taken.
  EXPECT_EQ(sdk->LoadersCreated, 1);
}

TEST_F(AdsRewardNetworkTest, NotificationsAfterTheAdapterWentAreDropped) {
  ReadyManager();
  auto ad = Loaded("coins");
  auto listener = ad->Interaction;
  OnWorkerThread([&] { listener->OnRewardVerify(true, 1, "gold"); });
  engine.reset();
  listener->OnAdClose();
  OnWorkerThread([&] { listener->OnRewardVerify(true, 1, "gold"); });
  EXPECT_EQ(coins.Balance(), 100);
}

}  // namespace
}  // namespace KorrinMirthbay::testing
