#include <gtest/gtest.h>

#include "economy/AdsFixture.h"
#include "economy/AdsRewardNetwork.h"

namespace KorrinMirthbay::testing {
namespace {

using engine::LogLevel;

class AdsRewardNetworkTest : public AdsFixture {};

TEST_F(AdsRewardNetworkTest, DownloadReceiverLogsItsTextsAsTheyStand) {
  ReadyManager();
  auto ad = Loaded("coins");
  AdsSdkAppDownloadListener& download = *ad->Download;
  download.OnIdle();
  download.OnDownloadActive(100, 10, "a.apk", "A");
  download.OnDownloadPaused(100, 10, "a.apk", "A");
  download.OnDownloadFailed(100, 10, "a.apk", "A");
  OnWorkerThread([&] { download.OnDownloadFinished(100, "a.apk", "A"); });
  download.OnInstalled("a.apk", "A");
  const std::pair<LogLevel, const char*> expected[] = {
      {LogLevel::Information, "下载中，点击下载区域暂停  on main thread: True"},
      {LogLevel::Information, "下载暂停，点击下载区域继续  on main thread: True "},
      {LogLevel::Error, "下载失败，点击下载区域重新下载  on main thread: True"},
      {LogLevel::Information, "下载完成  on main thread: False"},
      {LogLevel::Information, "安装完成，点击下载区域打开  on main thread: True"},
  };
  for (const auto& [level, text] : expected) EXPECT_TRUE(Logged(level, text)) << text;
  EXPECT_EQ(Network().PendingNotifications(), 0u);
}

TEST_F(AdsRewardNetworkTest, InteractionLogsAndCacheNotices) {
  ReadyManager();
  auto ad = Loaded("coins");
  sdk->LastLoad("coins").Listener->OnRewardVideoCached();
  OnWorkerThread([&] { sdk->LastLoad("coins").Listener->OnRewardVideoCached(ad); });
  ad->Interaction->OnAdShow();
  ad->Interaction->OnAdVideoBarClick();
  ad->Interaction->OnVideoComplete();
  ad->Interaction->OnVideoError();
  ad->Again->OnVideoError();
  const std::pair<LogLevel, const char*> expected[] = {
      {LogLevel::Information, "OnRewardVideoCached  on main thread: True"},
      {LogLevel::Information, "OnRewardVideoCached RewardVideoAd ad on main thread: False"},
      {LogLevel::Information, "rewardVideoAd show  on main thread: True"},
      {LogLevel::Information, "rewardVideoAd bar click  on main thread: True"},
      {LogLevel::Information, "rewardVideoAd complete  on main thread: True"},
      {LogLevel::Error, "rewardVideoAd error  on main thread: True"},
      {LogLevel::Error, "again rewardVideoAd error  on main thread: True"},
  };
  for (const auto& [level, text] : expected) EXPECT_TRUE(Logged(level, text)) << text;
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
  AdsManager::ResetClassState();
  listener->OnAdClose();
  OnWorkerThread([&] { listener->OnRewardVerify(true, 1, "gold"); });
  EXPECT_EQ(coins.Balance(), 100);
}

}  // namespace
}  // namespace KorrinMirthbay::testing
