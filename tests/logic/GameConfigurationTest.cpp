/*
 * Checks that GameConfiguration reads a complete JSON text field by field, refuses a damaged one
 * by naming the field, and loads the configuration in the data directory. ValidConfig builds a
 * fresh accepted document on each call. Tests change that copy, dump it to text and parse it
 * again, so they take the same route as a real text. A refusal must arrive as a
 * ConfigurationError, whose Field() holds the path of the bad entry. A last test pins the spacing
 * and match constants.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "bubbles/GameplayConstants.h"
#include "core/BoosterKinds.h"
#include "logic/ConfigurationError.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {
namespace {

using nlohmann::json;

// Each booster kind's price and amount, distinct per kind so that a row read under another
// kind's keys shows.
GameConfiguration::BoosterOffer OfferFor(const BoosterKind& kind) {
  // A kind with enum value 2 gets amount 5 and price 300.
  const auto i = static_cast<std::int32_t>(kind.Type);
  return {.Amount = 3 + i, .Price = 240 + 30 * i};
}

json ValidConfig() {
  // CoinIcon appears once as a name and once as a number, and both forms must be read. The two IOS
  // entries share the slot id "coins" and are accepted, whereas the table of bad fields has the
  // same pair on Android refused.
  json config = json::parse(R"({
    "DefaultBubbleScore": 10, "MaxLives": 5, "TimeToNextLife": 1800, "LivesRefillCost": 600,
    "InitialCoins": 1000, "NumExtraBubbles": 5, "ExtraBubblesCost": 450, "StoreCurrency": "EUR",
    "IapItems": [
      {"StoreId": "a", "NumCoins": 1000, "PriceCents": 99, "Discount": 0, "MostPopular": false, "BestValue": false, "CoinIcon": "VerySmall"},
      {"StoreId": "b", "NumCoins": 6000, "PriceCents": 1250, "Discount": 20, "MostPopular": true, "BestValue": false, "CoinIcon": 2}
    ],
    "AdRewardItems": [
      {"Platform": "Android", "RewardSlotId": "coins", "AdRewardType": "Coin", "RewardMount": 100},
      {"Platform": "Android", "RewardSlotId": "lives", "AdRewardType": "Life", "RewardMount": 0},
      {"Platform": "IOS", "RewardSlotId": "coins", "AdRewardType": "Coin", "RewardMount": 100},
      {"Platform": "IOS", "RewardSlotId": "coins", "AdRewardType": "Life", "RewardMount": 0}
    ]
  })");
  // Booster keys come from kBoosterKinds, so a kind added to that table is covered here without
  // touching the JSON above.
  for (const BoosterKind& kind : kBoosterKinds) {
    config[std::string(kind.PriceKey)] = OfferFor(kind).Price;
    config[std::string(kind.AmountKey)] = OfferFor(kind).Amount;
  }
  return config;
}

json DemoNetwork() {
  // LoadDelay is written as a whole number among fractions, and the section must still be
  // accepted.
  return json::parse(R"({"InitDelay": 0.25, "InitFailures": 2, "LoadDelay": 1, "LoadFailureRate": 0.3,
    "WorkerThreadShare": 0.5, "ExtraInformation": {"expireTimestamp": "9"}, "Countdown": 4.5})");
}

TEST(GameConfigurationTest, ReadsEveryFieldAndRecord) {
  const GameConfiguration config = GameConfiguration::FromJsonText(ValidConfig().dump(), "test");
  EXPECT_EQ(config.MaxLives, 5);
  EXPECT_EQ(config.TimeToNextLife, 1800);
  EXPECT_EQ(config.ExtraBubblesCost, 450);
  for (const BoosterKind& kind : kBoosterKinds) {
    SCOPED_TRACE(kind.Name);
    EXPECT_EQ(config.Booster(kind.Type).Price, OfferFor(kind).Price);
    EXPECT_EQ(config.Booster(kind.Type).Amount, OfferFor(kind).Amount);
  }
  ASSERT_EQ(config.IapItems.size(), 2u);
  // This entry gives its icon as the number 2.
  EXPECT_EQ(config.IapItems[1].CoinIcon, CoinIcon::MediumSmall);
  EXPECT_TRUE(config.IapItems[1].MostPopular);
  EXPECT_EQ(config.IapItems[1].PriceCents, 1250);
  EXPECT_EQ(config.StoreCurrency, "EUR");
  ASSERT_EQ(config.AdRewardItems.size(), 4u);
  EXPECT_EQ(config.AdRewardItems[1].AdRewardType, RewardType::Life);
  EXPECT_EQ(config.AdRewardItems[2].Platform, RewardPlatform::IOS);

  // Without its section the demo advert network keeps its defaults.
  EXPECT_EQ(config.DemoAdNetwork.Countdown, DemoAdNetworkSettings{}.Countdown);
  json withDemo = ValidConfig();
  withDemo["DemoAdNetwork"] = DemoNetwork();
  const DemoAdNetworkSettings demo = GameConfiguration::FromJsonText(withDemo.dump(), "test").DemoAdNetwork;
  EXPECT_EQ(demo.InitFailures, 2);
  EXPECT_FLOAT_EQ(demo.LoadFailureRate, 0.3f);
  EXPECT_FLOAT_EQ(demo.Countdown, 4.5f);
  EXPECT_EQ(demo.ExtraInformation, (std::map<std::string, std::string>{{"expireTimestamp", "9"}}));

  json empty = ValidConfig();
  // An empty list is valid, but the key has to hold an array: the table below has an object in its
  // place refused.
  empty["IapItems"] = json::array();
  empty["AdRewardItems"] = json::array();
  EXPECT_TRUE(GameConfiguration::FromJsonText(empty.dump(), "test").IapItems.empty());
}

TEST(GameConfigurationTest, RefusesBadFieldsByName) {
  // Pairs the path the error must report with the change that makes a valid document bad.
  struct Case {
    std::string field;
    std::function<void(json&)> spoil;
  };
  // MaxLifes is refused as an unknown key even though MaxLives is still present. 3000000000 is
  // past the 32-bit limit of 2147483647. List entries are named by index from 0, as in
  // IapItems[1].NumCoins. The DemoAdNetwork cases first assign a good section, then spoil one
  // entry through the reference that the assignment returns.
  std::vector<Case> cases = {
      {"TimeToNextLife", [](json& c) { c["TimeToNextLife"] = 0; }},
      {"MaxLives", [](json& c) { c["MaxLives"] = "5"; }},
      {"InitialCoins", [](json& c) { c["InitialCoins"] = 10.5; }},
      {"LivesRefillCost", [](json& c) { c["LivesRefillCost"] = 3000000000LL; }},
      {"ExtraBubblesCost", [](json& c) { c.erase("ExtraBubblesCost"); }},
      {"MaxLifes", [](json& c) { c["MaxLifes"] = 5; }},
      {"IapItems", [](json& c) { c["IapItems"] = json::object(); }},
      {"IapItems[1].NumCoins", [](json& c) { c["IapItems"][1]["NumCoins"] = -5; }},
      {"IapItems[0].PriceCents", [](json& c) { c["IapItems"][0]["PriceCents"] = 0; }},
      {"StoreCurrency", [](json& c) { c["StoreCurrency"] = "dollars"; }},
      {"IapItems[0].CoinIcon", [](json& c) { c["IapItems"][0]["CoinIcon"] = "Huge"; }},
      {"IapItems[0].MostPopular", [](json& c) { c["IapItems"][0]["MostPopular"] = 1; }},
      {"AdRewardItems[1].RewardSlotId", [](json& c) { c["AdRewardItems"][1]["RewardSlotId"] = "coins"; }},
      {"AdRewardItems[0].RewardMount", [](json& c) { c["AdRewardItems"][0]["RewardMount"] = -1; }},
      {"AdRewardItems[0].Platform", [](json& c) { c["AdRewardItems"][0]["Platform"] = "TapTap"; }},
      {"AdRewardItems[2]", [](json& c) { c["AdRewardItems"][2] = 7; }},
      {"DemoAdNetwork", [](json& c) { c["DemoAdNetwork"] = 3; }},
      {"DemoAdNetwork.LoadFailureRate", [](json& c) { (c["DemoAdNetwork"] = DemoNetwork())["LoadFailureRate"] = 1.5; }},
      {"DemoAdNetwork.Countdown", [](json& c) { (c["DemoAdNetwork"] = DemoNetwork()).erase("Countdown"); }},
      {"DemoAdNetwork.ExtraInformation.expireTimestamp",
       [](json& c) { (c["DemoAdNetwork"] = DemoNetwork())["ExtraInformation"]["expireTimestamp"] = 9; }},
  };
  for (const BoosterKind& kind : kBoosterKinds) {
    const std::string price(kind.PriceKey);
    const std::string amount(kind.AmountKey);
    // Captured by value, because the string ends with this loop pass while the lambda runs in the
    // next loop.
    cases.push_back({price, [price](json& c) { c[price] = -1; }});
    cases.push_back({amount, [amount](json& c) { c.erase(amount); }});
  }
  for (const Case& c : cases) {
    // A new document for each case, so damage does not carry over and the reported field can only
    // come from this one.
    json config = ValidConfig();
    c.spoil(config);
    try {
      GameConfiguration::FromJsonText(config.dump(), "test");
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << "accepted a bad " << c.field;
    } catch (const ConfigurationError& error) {
      // Field() must match the path exactly, while the message only has to contain it.
      EXPECT_EQ(error.Field(), c.field) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
    }
  }
}

TEST(GameConfigurationTest, RefusesUnreadableFiles) {
  // This text breaks off in the middle. The "[]" below is valid JSON but not an object, and 4E433
  // is beyond the range of a double, which ends near 1.8E308.
  EXPECT_THROW(GameConfiguration::FromJsonText("{\"MaxLives\": ", "test"), ConfigurationError);
  EXPECT_THROW(GameConfiguration::FromJsonText("[]", "test"), ConfigurationError);
  EXPECT_THROW(GameConfiguration::FromJsonText("4E433", "test"), ConfigurationError) << "a number past any type";
  EXPECT_THROW(GameConfiguration::LoadFromFile("/nonexistent/GameConfiguration.json"), ConfigurationError);
  // A folder or a device in the configuration's place says what it is, not "invalid JSON".
  for (const char* path : {"/tmp", "/dev/zero"}) {
    try {
      GameConfiguration::LoadFromFile(path);
      ADD_FAILURE() << "read " << path;
    } catch (const ConfigurationError& error) {
      // The message must not mention JSON, since the path and not its content is at fault.
      EXPECT_EQ(std::string(error.what()).find("JSON"), std::string::npos) << error.what();
    }
  }
}

TEST(GameConfigurationTest, ShippedConfigurationLoads) {
  const GameConfiguration config =
      GameConfiguration::LoadFromFile(testpaths::DataDirectory() + "/GameConfiguration.json");
  EXPECT_EQ(config.MaxLives, 5);
  // 30 * 60 is 1800.
  EXPECT_EQ(config.TimeToNextLife, 30 * 60);
  // A new player can afford a few booster packs before paying anything.
  EXPECT_GE(config.InitialCoins, 2 * config.Booster(PurchasableBoosterBubbleType::SuperAim).Price);
  EXPECT_FALSE(config.IapItems.empty());
}

TEST(GameplayConstantsTest, SpacingFactorsAreSinglePrecision) {
  // Checked when compiling, so a changed type stops the build instead of failing a run.
  static_assert(std::is_same_v<decltype(GameplayConstants::NumBubblesNeededForMatch), const std::int32_t>);
  static_assert(std::is_same_v<decltype(GameplayConstants::TileWidthMultiplier), const float>);
  // An exact comparison: a double 0.91 would differ from 0.91f.
  EXPECT_EQ(GameplayConstants::TileWidthMultiplier, 0.91f);
  EXPECT_EQ(GameplayConstants::TileHeightMultiplier, 0.85f);
  EXPECT_EQ(GameplayConstants::NumBubblesNeededForMatch, 3);
}

}  // namespace
}  // namespace KorrinMirthbay
