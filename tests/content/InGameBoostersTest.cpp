// The booster buttons of the play screen and the booster offer, on the real play scene.
#include <string>

#include "content/MetaPopupTemplates.h"
#include "content/PlaySceneFixture.h"
#include "content/PopupTemplates.h"
#include "core/BoosterKinds.h"
#include "economy/BuyCoinsPopup.h"
#include "economy/CoinsSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "logic/WidgetSounds.h"
#include "play/BuyBoostersPopup.h"
#include "play/InGameBoosterButton.h"
#include "ui/ConfirmationPopup.h"
#include "ui/TapRefusal.h"

namespace KorrinMirthbay::content {
namespace {

// Fixture for the booster buttons. A test saves its stock and coins, calls StartLevel with the
// boosters the level allows, then presses buttons directly and reads back the stock, the loaded
// bubble and the offer popup.
class InGameBoostersTest : public PlaySceneTest {
protected:
  // Takes four flags, where 0 locks a booster: "1/0/1/1" locks the rainbow bubble, the second one.
  void StartLevel(const std::string& powerups) {
    std::string text = TenColumnLevel(4, 20);
    const auto at = text.find("POWERUPS 0/0/0/0");
    // 16 is the length of "POWERUPS 0/0/0/0". If the level text lacks exactly that line, replace
    // throws, so a changed helper fails here instead of starting a level with wrong flags.
    text.replace(at, 16, "POWERUPS " + powerups);
    Start(text);
    MetaPopupTemplates::Register(&config, &coins);
    PopupTemplates::RegisterMessagePopups();
    StepFor(0.5);  // the first bubbles reach their slots
  }
  void TearDown() override {
    PlaySceneTest::TearDown();
    // Templates are registered through static calls and not in this fixture, so they are cleared
    // here for the next test to start without them.
    engine::Templates::Clear();
  }
  static InGameBoosterButton& Button(PurchasableBoosterBubbleType type) {
    // Buttons are named by the number of their booster type. The lookup is repeated on each call,
    // so no pointer is kept from one step to the next.
    return *engine::GameObject::Find("Canvas")
                ->FindChild("BoosterButton" + std::to_string(ToInt(type)))
                ->GetComponent<InGameBoosterButton>();
  }
  static bool Shown(engine::Image* image) { return image->Owner().ActiveSelf(); }
  static int Stock(PurchasableBoosterBubbleType type) { return ProgressKeys::NumBoosters(type).Get(); }
  // Null means no offer is open, which the tests use to check that it has closed or never came.
  BuyBoostersPopup* Offer() { return engine::GameObject::FindObjectOfType<BuyBoostersPopup>(); }

  CoinsSystem coins{&config};
  static constexpr auto Rainbow = PurchasableBoosterBubbleType::RainbowBubble;
  static constexpr auto SuperAim = PurchasableBoosterBubbleType::SuperAim;
};

TEST_F(InGameBoostersTest, ALevelWithoutTheBoosterShowsItLockedAndRefusesPresses) {
  // Two in stock, so the refusal below can only come from the level's flag and not from an empty
  // stock.
  ProgressKeys::NumBoosters(Rainbow).Set(2);
  StartLevel("1/0/1/1");
  engine->AddSystem<engine::AudioSystem>();
  testing::MakeSilentSoundSystem(*engine, {TapRefusal::SoundName});
  InGameBoosterButton& button = Button(Rainbow);
  EXPECT_TRUE(Shown(button.lockedBackgroundImage));
  EXPECT_FALSE(Shown(button.boosterImage));
  const engine::Vector3 at = button.GetTransform().LocalPosition();
  button.OnButtonPressed();
  StepFor(0.1);
  // Read in the middle of the shake. After 0.4 s more the button must be back, or repeated
  // refusals would make it drift away.
  EXPECT_NE(button.GetTransform().LocalPosition().x, at.x) << "the button shakes";
  EXPECT_EQ(testing::PlayingSounds(TapRefusal::SoundName), 1);
  StepFor(0.4);
  EXPECT_NEAR(button.GetTransform().LocalPosition().x, at.x, 1e-3f) << "and comes back to its place";
  EXPECT_EQ(Stock(Rainbow), 2);
  EXPECT_FALSE(Queue().IsSpecialBubbleActive);
  EXPECT_EQ(Offer(), nullptr);
}

// The orb's fill shows the share of its disc that is charged (four fifths of it after four
// batches, not the nearly full disc a straight fill of the picture showed), and a tap on an
// orb that is not full is refused with a shake and the "No" sound.
TEST_F(InGameBoostersTest, TheOrbShowsItsRealShareAndRefusesATapUntilFull) {
  struct Share {
    float share, inset, amount;
  };
  // The inset is the margin between the picture's edge and the disc, on both sides. A share of 0.8
  // needs 0.7477 of the disc's height; with an inset of 0.09375 that becomes 0.09375 + 0.8125 *
  // 0.7477 = 0.7013. The ends are exact: 0 gives 0 and 1 gives 1, whatever the inset.
  for (const Share& c : {Share{0.0f, 0.1f, 0.0f}, Share{0.2f, 0.0f, 0.2523f}, Share{0.5f, 0.0f, 0.5f},
                         Share{0.8f, 0.0f, 0.7477f}, Share{0.8f, 0.09375f, 0.7013f}, Share{1.0f, 0.1f, 1.0f}})
    EXPECT_NEAR(PlayerBubbles::OrbFillAmount(c.share, c.inset), c.amount, 2e-3f) << c.share << " " << c.inset;

  StartLevel("1/1/1/1");
  engine->AddSystem<engine::AudioSystem>();
  testing::MakeSilentSoundSystem(*engine, {TapRefusal::SoundName});
  // Five batches fill the orb, so four make the share 0.8.
  for (int i = 0; i < 4; ++i) Queue().FillEnergyOrb();
  StepFor(0.2);
  EXPECT_NEAR(Queue().EnergyOrbFill->FillAmount(), PlayerBubbles::OrbFillAmount(0.8f, Queue().EnergyOrbDiscInset),
              1e-4f);
  // A straight fill would stand at 0.8 here, so this bound tells the two ways of filling apart.
  EXPECT_LT(Queue().EnergyOrbFill->FillAmount(), 0.75f);
  // This is true even though the orb refuses: it tells only that the button was pressed. The
  // refusal shows in the two checks that follow.
  ASSERT_TRUE(player->PressButton(PlayScene::EnergyOrbName));
  EXPECT_FALSE(Queue().IsSpecialBubbleActive);
  EXPECT_EQ(testing::PlayingSounds(TapRefusal::SoundName), 1);
  Queue().FillEnergyOrb();
  StepFor(0.2);
  EXPECT_EQ(Queue().EnergyOrbFill->FillAmount(), 1.0f);
  const float x = Queue().EnergyOrb->GetTransform().LocalPosition().x;
  ASSERT_TRUE(player->PressButton(PlayScene::EnergyOrbName));
  EXPECT_TRUE(Queue().IsSpecialBubbleActive) << "a full orb loads the energy bubble";
  EXPECT_EQ(Queue().EnergyOrb->GetTransform().LocalPosition().x, x) << "without a refusal";
}

TEST_F(InGameBoostersTest, TheLastUseEmptiesTheButtonAndTheNextPressOpensTheOffer) {
  ProgressKeys::NumBoosters(Rainbow).Set(1);
  StartLevel("1/1/1/1");
  InGameBoosterButton& button = Button(Rainbow);
  EXPECT_TRUE(Shown(button.amountImage));
  EXPECT_EQ(button.amountText->GetText(), "1");
  // No time is stepped before the checks, so the stock, the images and the loaded bubble must all
  // change within the press itself.
  button.OnButtonPressed();
  EXPECT_TRUE(Queue().IsSpecialBubbleActive) << "the booster bubble is loaded";
  EXPECT_EQ(Stock(Rainbow), 0);
  EXPECT_TRUE(Shown(button.moreImage));
  EXPECT_FALSE(Shown(button.amountImage));
  // The rainbow bubble is still loaded, yet the offer opens: with an empty stock, that comes
  // before the refusal for a loaded special bubble.
  button.OnButtonPressed();
  StepFor(0.1);
  ASSERT_NE(Offer(), nullptr);
  EXPECT_EQ(Offer()->BoosterType(), Rainbow);
  EXPECT_EQ(Offer()->boosterNameText->GetText(), "Rainbow bubble");
  EXPECT_EQ(Offer()->boosterAmountText->GetText(), "x" + std::to_string(config.Booster(Rainbow).Amount));
  EXPECT_FALSE(screen->TopCanvas->ActiveSelf()) << "the top bar hides behind the offer";
}

TEST_F(InGameBoostersTest, PressesThatCannotBeServedKeepTheStock) {
  // Stock is plentiful, so a count that stays the same means a refused press and not an empty
  // stock.
  for (auto type : {SuperAim, Rainbow}) ProgressKeys::NumBoosters(type).Set(3);
  StartLevel("1/1/1/1");
  Button(SuperAim).OnButtonPressed();
  EXPECT_TRUE(GetShooter().IsSuperAimEnabled());
  Button(SuperAim).OnButtonPressed();
  EXPECT_EQ(Stock(SuperAim), 2) << "super aim in force takes no second use";

  // Loads the energy bubble the regular way, from a full orb. One special bubble must not replace
  // another, or the booster would be spent for nothing.
  for (int i = 0; i < 5; ++i) Queue().FillEnergyOrb();
  Queue().CreateEnergyBubble();
  ASSERT_TRUE(Queue().IsSpecialBubbleActive);
  Button(Rainbow).OnButtonPressed();
  EXPECT_EQ(Stock(Rainbow), 3) << "the energy bubble is loaded";
}

TEST_F(InGameBoostersTest, ABoosterIsRefusedWhileNoBubbleRestsInTheSlot) {
  ProgressKeys::NumBoosters(Rainbow).Set(3);
  StartLevel("1/1/1/1");
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  ASSERT_TRUE(player->Shoot(100.0f));
  // Right after a shot the next bubble is still on its way to the slot, and a booster has nothing
  // to go over until it rests.
  ASSERT_FALSE(Queue().IsHeldBubbleAtRest());
  Button(Rainbow).OnButtonPressed();
  EXPECT_EQ(Stock(Rainbow), 3);
  EXPECT_FALSE(Queue().IsSpecialBubbleActive);
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  Button(Rainbow).OnButtonPressed();
  EXPECT_EQ(Stock(Rainbow), 2) << "once the next bubble rests, the booster goes over it";
}

TEST_F(InGameBoostersTest, BuyingWithExactlyThePriceAndWithNoStoredBalance) {
  // (stored coins or none, stock after, coins after)
  struct Case {
    // A value of -1 means that the key is deleted, which stands for a save that never had a
    // balance.
    int coins;
    int stock;
    int coinsAfter;
  } cases[] = {{config.Booster(Rainbow).Price, config.Booster(Rainbow).Amount, 0},
               {-1, config.Booster(Rainbow).Amount, config.InitialCoins - config.Booster(Rainbow).Price}};
  // The second case pays from the starting coins. If they did not cover the price, the coin shop
  // would open instead of a purchase.
  ASSERT_GE(config.InitialCoins, config.Booster(Rainbow).Price);
  StartLevel("1/1/1/1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    ProgressKeys::NumBoosters(Rainbow).Set(0);
    if (c.coins < 0) {
      ProgressKeys::NumCoins().Delete();
    } else {
      ProgressKeys::NumCoins().Set(c.coins);
    }
    Button(Rainbow).OnButtonPressed();
    StepFor(0.1);
    ASSERT_NE(Offer(), nullptr);
    Offer()->OnBuyButtonPressed();
    // Gives the offer time to close, so that the next round finds its own offer and not this one.
    StepFor(0.6);
    EXPECT_EQ(Stock(Rainbow), c.stock);
    EXPECT_EQ(ProgressKeys::NumCoins().Get(), c.coinsAfter);
    EXPECT_EQ(Button(Rainbow).amountText->GetText(), std::to_string(c.stock));
    EXPECT_TRUE(Shown(Button(Rainbow).amountImage));
    EXPECT_FALSE(Queue().IsSpecialBubbleActive) << "buying does not use the booster";
    EXPECT_TRUE(screen->TopCanvas->ActiveSelf());
  }
}

TEST_F(InGameBoostersTest, TooFewCoinsLeadThroughTheCoinShopBackToTheSameOffer) {
  StartLevel("1/1/1/1");
  // Must stay below the rainbow price, or the purchase would go through at once.
  ProgressKeys::NumCoins().Set(10);
  Button(Rainbow).OnButtonPressed();
  StepFor(0.1);
  ASSERT_NE(Offer(), nullptr);
  Offer()->OnBuyButtonPressed();
  StepFor(0.6);
  auto* shop = engine::GameObject::FindObjectOfType<BuyCoinsPopup>();
  ASSERT_NE(shop, nullptr);
  // Here the offer closes and the shop takes its place, unlike the offer for extra bubbles, which
  // stays open under the shop.
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_EQ(Stock(Rainbow), 0);
  shop->Buy(config.IapItems.front());
  StepFor(0.1);
  auto* confirmation = engine::GameObject::FindObjectOfType<ConfirmationPopup>();
  ASSERT_NE(confirmation, nullptr) << "the store asks first";
  confirmation->OnAcceptButtonPressed();
  StepFor(0.6);
  // The purchase leaves the shop open, so it is closed by hand, and that is what brings the offer
  // back.
  shop->Close();
  StepFor(0.6);
  ASSERT_NE(Offer(), nullptr) << "the offer comes back when the shop closes";
  EXPECT_EQ(Offer()->BoosterType(), Rainbow);
  // Looked up again, because the first offer is gone and this is a new one. It needs the bought
  // coins and the 10 left over to cover the price.
  Offer()->OnBuyButtonPressed();
  StepFor(0.6);
  EXPECT_EQ(Stock(Rainbow), config.Booster(Rainbow).Amount);
}

TEST_F(InGameBoostersTest, EachKindsOfferShowsAndChargesItsOwnPriceAndAmount) {
  // Distinct numbers per kind, so that an offer reading another kind's row shows up.
  for (const BoosterKind& kind : kBoosterKinds) {
    const auto i = static_cast<std::int32_t>(kind.Type);
    // A type with the value 2, for example, gets 4 pieces for 120 coins. No two kinds share an
    // amount or a price.
    config.Booster(kind.Type) = {.Amount = 2 + i, .Price = 100 + 10 * i};
  }
  StartLevel("1/1/1/1");
  for (const BoosterKind& kind : kBoosterKinds) {
    SCOPED_TRACE(kind.Name);
    const GameConfiguration::BoosterOffer offer = config.Booster(kind.Type);
    ProgressKeys::NumBoosters(kind.Type).Set(0);
    // Refilled each round, so that the coins left over depend on this kind's price alone.
    ProgressKeys::NumCoins().Set(1000);
    Button(kind.Type).OnButtonPressed();
    StepFor(0.1);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->BoosterType(), kind.Type);
    EXPECT_EQ(Offer()->boosterNameText->GetText(), kind.Title);
    EXPECT_EQ(Offer()->boosterPriceText->GetText(), std::to_string(offer.Price));
    EXPECT_EQ(Offer()->boosterAmountText->GetText(), "x" + std::to_string(offer.Amount));
    Offer()->OnBuyButtonPressed();
    StepFor(0.6);
    EXPECT_EQ(Stock(kind.Type), offer.Amount);
    EXPECT_EQ(ProgressKeys::NumCoins().Get(), 1000 - offer.Price);
  }
}

}  // namespace
}  // namespace KorrinMirthbay::content
