// The lives popup, the advert coin popup and the coin shop on the level map, with the game's
// advert manager on the demo network.
#include <set>
#include <string>

#include "TestPaths.h"
#include "content/AdvertSceneFixture.h"
#include "content/DemoStore.h"
#include "content/MetaScenes.h"
#include "content/PopupTemplates.h"
#include "content/SceneNames.h"
#include "economy/BalanceText.h"
#include "economy/BuyCoinsPopup.h"
#include "economy/BuyCoinsWidget.h"
#include "economy/BuyLivesPopup.h"
#include "economy/BuyLivesWidget.h"
#include "economy/GetCoinsPopup.h"
#include "economy/PurchasableItem.h"
#include "economy/ShopMessages.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "ui/AnimatedButton.h"
#include "ui/ConfirmationPopup.h"
#include "ui/LevelScreen.h"
#include "ui/TipsMessagePopup.h"

namespace KorrinMirthbay::content {
namespace {

// Opens the level map on top of the advert fixture and looks popups up by type, so that a test can
// tap buttons by name and step time as a player would. Popups open and close over time, which is
// why a wait comes before the next look.
class ShopPopupsTest : public AdvertSceneTest {
protected:
  // The data directory, the message popups and the scenes are all set up before LoadScene, and one
  // step then brings the map up. The result is dereferenced without a null check, so the scene
  // must have its LevelScreen by then.
  LevelScreen& OpenMap() {
    engine::Resources::SetDataDirectory(testpaths::DataDirectory());
    Start();
    PopupTemplates::RegisterMessagePopups();
    MetaScenes::Register(*engine, MetaSceneOptions{&config, &coins});
    engine->LoadScene(kLevelMapSceneName);
    Step();
    return *engine::GameObject::FindObjectOfType<LevelScreen>();
  }
  void TearDown() override {
    AdvertSceneTest::TearDown();
    engine::Templates::Clear();
  }
  template <class T>
  T* Find() {
    return engine::GameObject::FindObjectOfType<T>();
  }
  bool Tap(const std::string& name) {
    return InterfaceTap::Tap(name, [this] { Step(); });
  }
  // Watches the advert that is showing to the end and closes it.
  void WatchAdvert() {
    StepFor(config.DemoAdNetwork.Countdown + 0.1);
    // An ASSERT inside a helper leaves only the helper, so the calling test goes on after a
    // failure here.
    ASSERT_TRUE(TapClose());
    StepFor(0.3);
  }
  // The font size of a button's label, 0 when the button or its label is missing.
  float LabelSize(const std::string& button) {
    engine::GameObject* object = engine::GameObject::Find(button);
    engine::GameObject* label = object ? object->FindChild("Label") : nullptr;
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    return text ? text->FontSize() : 0.0f;
  }
  // Joins the count and the timer into one string, such as "5 Full" for five lives with none left
  // to wait for. The widget is not checked for null, so the map must be open.
  std::string LivesShown() {
    auto* lives = Find<BuyLivesWidget>();
    return lives->numLivesText->GetText() + " " + lives->timeToNextLifeText->GetText();
  }
};

TEST_F(ShopPopupsTest, FullLivesDisableRefillAndAFailedAdvertSaysWhy) {
  // No number of lives is set first, so the test relies on starting with all of them.
  LevelScreen& screen = OpenMap();
  screen.OpenPopup<BuyLivesPopup>(BuyLivesPopup::Path);
  StepFor(0.1);
  auto* lives = Find<BuyLivesPopup>();
  ASSERT_NE(lives, nullptr);
  EXPECT_FALSE(lives->refillButton->Interactable);
  EXPECT_EQ(lives->refillButtonImage->GetSprite(), lives->refillButtonDisabledSprite);
  EXPECT_EQ(lives->livesGainText->GetText(), std::to_string(config.MaxLives))
      << "nothing to add: the heart shows the full count";
  // The network has not answered its start yet.
  lives->OnLookADVedioButtonPressed();
  StepFor(0.1);
  auto* tips = Find<TipsMessagePopup>();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->contentText->GetText(), ShopMessages::AdvertFailedText().Resolve());
  EXPECT_FALSE(tips->content->ActiveSelf()) << "no amount on a failure";
  ASSERT_TRUE(Tap("AcceptButton"));
  // 0.7 s covers both closings, the message and then the popup below it.
  StepFor(0.7);
  EXPECT_EQ(Find<TipsMessagePopup>(), nullptr);
  EXPECT_EQ(Find<BuyLivesPopup>(), nullptr) << "accepting closes the message, then the popup below";
  EXPECT_EQ(screen.OpenPopupCount(), 0u);
}

TEST_F(ShopPopupsTest, SuccessfulAdvertsShowWhatTheyGranted) {
  // Set before the map opens, and below the maximum so that the advert has something to refill.
  ProgressKeys::NumLives().Set(1);
  LevelScreen& screen = OpenMap();
  // Both adverts must be loaded before their buttons are tapped; otherwise the tap ends in the
  // failure message of the test above.
  ASSERT_TRUE(Loaded("mirthbay_rewarded_coins"));
  ASSERT_TRUE(Loaded("mirthbay_rewarded_lives"));

  screen.OpenPopup<GetCoinsPopup>("Popups/GetCoins");
  StepFor(0.1);
  // Measured while this popup is open, since the label is found by name and goes away with it.
  const float shopLabelSize = LabelSize("ShopButton");
  ASSERT_TRUE(Tap("AdvertButton"));
  WatchAdvert();
  auto* tips = Find<TipsMessagePopup>();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->contentText->GetText(), "Coins added!");
  EXPECT_EQ(tips->mount->GetText(), std::to_string(config.AdRewardItems[0].RewardMount))
      << "the coins the slot granted";
  ASSERT_TRUE(Tap("AcceptButton"));
  StepFor(0.7);
  EXPECT_EQ(screen.OpenPopupCount(), 0u);

  screen.OpenPopup<BuyLivesPopup>(BuyLivesPopup::Path);
  StepFor(0.1);
  EXPECT_NEAR(LabelSize("AdvertButton"), shopLabelSize, 1.0f) << "the second buttons of the shops read at one size";
  ASSERT_TRUE(Tap("AdvertButton"));
  WatchAdvert();
  tips = Find<TipsMessagePopup>();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->contentText->GetText(), "Lives refilled!");
  // The message shows the total and not the gain: from 1 life with a maximum of 5 it would read 5,
  // not 4.
  EXPECT_EQ(tips->mount->GetText(), std::to_string(config.MaxLives)) << "the lives after the refill";
  ASSERT_TRUE(Tap("AcceptButton"));
  StepFor(0.7);
  EXPECT_EQ(screen.OpenPopupCount(), 0u);
  EXPECT_EQ(LivesShown(), std::to_string(config.MaxLives) + " Full");
}

TEST_F(ShopPopupsTest, RefillWithTooFewCoinsGoesThroughTheCoinShopAndBack) {
  ProgressKeys::NumLives().Set(3);
  ProgressKeys::NumCoins().Set(100);
  // The path through the shop exists only while 100 coins cannot pay for a refill, so a cheaper
  // setting stops the test here.
  ASSERT_GT(config.LivesRefillCost, 100);
  LevelScreen& screen = OpenMap();
  ASSERT_TRUE(Tap("BuyLivesButton"));
  StepFor(0.2);
  ASSERT_NE(Find<BuyLivesPopup>(), nullptr);
  // With a maximum of 5 and 3 lives held this would read "+2".
  EXPECT_EQ(Find<BuyLivesPopup>()->livesGainText->GetText(), "+" + std::to_string(config.MaxLives - 3))
      << "the lives a refill adds";
  ASSERT_TRUE(Tap("RefillButton"));
  StepFor(0.7);
  // The lives popup gives way to the shop and does not stay below it, so just one popup is open.
  EXPECT_EQ(Find<BuyLivesPopup>(), nullptr);
  ASSERT_NE(Find<BuyCoinsPopup>(), nullptr);
  EXPECT_EQ(screen.OpenPopupCount(), 1u);

  ASSERT_TRUE(Tap("PackButton0"));
  StepFor(0.3);
  // The demo store asks first and says that nothing is charged; nothing is granted before "Yes".
  auto* confirmation = Find<ConfirmationPopup>();
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(confirmation->primaryText->GetText(),
            "Get " + BalanceText::Thousands(config.IapItems[0].NumCoins).Resolve() + " coins for " +
                engine::LocalizedText::Price(config.IapItems[0].PriceCents, config.StoreCurrency).Resolve() + "?");
  EXPECT_EQ(confirmation->secondaryText->GetText(), DemoStore::NothingChargedText);
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 100);
  // No frame passes between the two calls, so the second arrives before the confirmation has had
  // time to close. Just one pack may be granted for both.
  confirmation->OnAcceptButtonPressed();
  confirmation->OnAcceptButtonPressed();  // a second tap while it closes
  StepFor(0.2);
  EXPECT_TRUE(Find<BuyCoinsPopup>()->currentPurchasableItem->coinsParticles->IsPlaying()) << "the pack taken bursts";
  StepFor(0.5);
  EXPECT_EQ(Find<ConfirmationPopup>(), nullptr);
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 100 + config.IapItems[0].NumCoins) << "granted once, after the yes";
  EXPECT_EQ(Find<BuyCoinsWidget>()->numCoinsText->GetText(),
            BalanceText::Thousands(100 + config.IapItems[0].NumCoins).Resolve())
      << "the coin counter follows";
  ASSERT_TRUE(Tap("CloseButton"));
  StepFor(0.7);
  auto* lives = Find<BuyLivesPopup>();
  ASSERT_NE(lives, nullptr) << "closing the shop reopens the lives popup";
  EXPECT_TRUE(lives->refillButton->Interactable);
  ASSERT_TRUE(Tap("RefillButton"));
  StepFor(0.3);
  EXPECT_TRUE(lives->livesParticles->IsPlaying());
  EXPECT_EQ(ProgressKeys::NumLives().Get(), config.MaxLives);
  // The balance is the 100 coins from the start, plus one pack, minus one refill.
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 100 + config.IapItems[0].NumCoins - config.LivesRefillCost);
  EXPECT_FALSE(lives->refillButton->Interactable);
  EXPECT_EQ(LivesShown(), std::to_string(config.MaxLives) + " Full");
}

TEST_F(ShopPopupsTest, CoinPacksShowTheirCoinsBadgesAndPrice) {
  LevelScreen& screen = OpenMap();
  screen.OpenPopup<BuyCoinsPopup>(BuyCoinsPopup::Path);
  StepFor(0.1);
  auto* shop = Find<BuyCoinsPopup>();
  ASSERT_NE(shop, nullptr);
  // One child is expected for each configured pack, and the lookup of child 0 below needs at least
  // one.
  ASSERT_EQ(shop->purchasableItems->ChildCount(), config.IapItems.size());
  PurchasableItem& item = *shop->purchasableItems->GetChild(0)->GetComponent<PurchasableItem>();
  // (most popular, best value, discount) -> (most-popular ribbon, best-value ribbon, discount badge)
  struct Case {
    bool popular, value;
    int discount;
    bool showPopular, showValue, showDiscount;
  } cases[] = {
      {true, true, 20, true, false, true}, {false, true, 0, false, true, false}, {false, false, 5, false, false, true}};
  for (const Case& c : cases) {
    // All three badges are switched on first, so Fill has to hide those that do not apply and not
    // merely show the others. The same item is filled again for each case.
    for (engine::GameObject* badge : {item.mostPopular, item.bestValue, item.discount}) badge->SetActive(true);
    IapItem pack;
    pack.NumCoins = 65000;
    pack.MostPopular = c.popular;
    pack.BestValue = c.value;
    pack.Discount = c.discount;
    item.Fill(pack, engine::LocalizedText::Verbatim("12.50 CHF"));
    // Most popular wins over best value: the first case sets both and shows just the popular
    // ribbon. The discount badge follows its own number, hidden at 0 and shown at 20 or 5.
    EXPECT_EQ(item.mostPopular->ActiveSelf(), c.showPopular) << c.popular << c.value;
    EXPECT_EQ(item.bestValue->ActiveSelf(), c.showValue) << c.popular << c.value;
    EXPECT_EQ(item.discount->ActiveSelf(), c.showDiscount) << c.discount;
    EXPECT_EQ(item.numCoinsText->GetText(), "65,000");
    EXPECT_EQ(item.priceText->GetText(), "12.50 CHF") << "the price as the store gives it";
  }
  // Still filled from the last case, whose discount is 5.
  EXPECT_EQ(item.discountText->GetText(), "5%");
}

TEST_F(ShopPopupsTest, EveryPackShowsItsOwnConfiguredPriceAndNoIsNoSale) {
  LevelScreen& screen = OpenMap();
  ProgressKeys::NumCoins().Set(0);
  screen.OpenPopup<BuyCoinsPopup>(BuyCoinsPopup::Path);
  StepFor(0.1);
  auto* shop = Find<BuyCoinsPopup>();
  ASSERT_NE(shop, nullptr);
  // With fewer than two packs, comparing their prices would prove nothing.
  ASSERT_GE(config.IapItems.size(), 2u);
  std::set<std::string> prices;
  for (std::size_t i = 0; i < config.IapItems.size(); ++i) {
    const PurchasableItem& item = *shop->purchasableItems->GetChild(i)->GetComponent<PurchasableItem>();
    const std::string expected =
        engine::LocalizedText::Price(config.IapItems[i].PriceCents, config.StoreCurrency).Resolve();
    EXPECT_EQ(item.priceText->GetText(), expected) << "pack " << i;
    // A set keeps one copy of equal prices, so packs that share a price make it smaller than the
    // list: three packs at two prices would leave two entries.
    prices.insert(expected);
  }
  EXPECT_EQ(prices.size(), config.IapItems.size()) << "each pack its own price";
  // Taking the last pack shows that buttons beyond the first open a confirmation too.
  const std::size_t last = config.IapItems.size() - 1;
  ASSERT_TRUE(Tap("PackButton" + std::to_string(last)));
  StepFor(0.3);
  ASSERT_NE(Find<ConfirmationPopup>(), nullptr);
  ASSERT_TRUE(Tap("CancelButton"));
  StepFor(0.6);
  EXPECT_EQ(Find<ConfirmationPopup>(), nullptr);
  EXPECT_NE(Find<BuyCoinsPopup>(), nullptr) << "back in the shop";
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 0) << "no sale";
}

}  // namespace
}  // namespace KorrinMirthbay::content
