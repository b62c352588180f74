/*
 * Builds the popups of the level map and the shops, and registers a template for each under the
 * key it is opened by. Register passes the configuration, the coin system and the store into the
 * template functions, whose builders capture them and run later, once for each popup made. A
 * builder adds the popup component, lays out a PopupLook frame, stores the addresses of labels and
 * pictures in the component's fields and connects the buttons to its handlers. The captured
 * configuration and coin system are raw pointers, so they must outlive the templates as well as
 * the popups. The store is held by a shared pointer that owns it only when it is the demo store.
 */
#include "content/MetaPopupTemplates.h"

#include <memory>
#include <string>

#include "content/DemoStore.h"
#include "content/GameArt.h"
#include "content/PlayScene.h"
#include "content/PopupLook.h"
#include "content/Sdf.h"
#include "core/BoosterKinds.h"
#include "core/BubbleTypes.h"
#include "core/SoundPlayer.h"
#include "economy/BalanceText.h"
#include "economy/BuyCoinsPopup.h"
#include "economy/BuyLivesPopup.h"
#include "economy/GetCoinsPopup.h"
#include "economy/PurchasableItem.h"
#include "economy/Store.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "logic/GameConfiguration.h"
#include "play/BuyBoostersPopup.h"
#include "play/InGameBoosterButton.h"
#include "ui/AnimatedButton.h"
#include "ui/BaseScreen.h"
#include "ui/PopupIds.h"
#include "ui/ScreenTransition.h"
#include "ui/StartGamePopup.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;
using engine::Vector2;

// Takes a string so that callers can compose names, such as "shop/coins" plus an index. Calls come
// from inside the builders, so art is looked up when a popup is built, not when its template is
// registered.
engine::SpritePtr Art(const std::string& name) { return GameArt::Get().Sprite(name); }

// A button built without a label keeps its icon in the middle; these put their own texts
// beside it, so the icon moves to x.
engine::UIParticles& Burst(GameObject* parent, const char* name, const char* art, Vector2 at, float distance) {
  // The element is a mere 10 by 10 because it only marks the point the burst belongs to. Picture,
  // place and distance vary by caller, while count, size and duration are the same for all bursts.
  // The reference returned lets the caller keep the component's address in its popup.
  GameObject* burst = PopupLook::Element(parent, name, at, {10.0f, 10.0f});
  auto& particles = burst->AddComponent<engine::UIParticles>();
  particles.Sprite = Art(art);
  particles.Count = 12;
  particles.Distance = distance;
  particles.Size = 54.0f;
  particles.Duration = 0.8f;
  return particles;
}

// Finds the icon by its child name "Icon" and does nothing if the button has none. Only x changes:
// the present y is read back and kept, so the height the button gave its icon survives.
void MoveIcon(AnimatedButton& button, float x) {
  if (GameObject* icon = button.Owner().FindChild("Icon")) {
    auto* rect = icon->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  }
}

// The "Level" title is only a starting text, since its label is handed to the popup as levelText.
// Stars, bubble count and goals likewise start with neutral content and are reached through the
// popup's fields.
engine::Template StartGameTemplate() {
  return {
      "StartGamePopup", [](GameObject& root) {
        auto& popup = root.AddComponent<StartGamePopup>();
        GameObject* panel = PopupLook::Frame(root, engine::Tr("Level"), {900.0f, 1120.0f}, PopupLook::Tint::Blue);
        popup.levelText = PopupLook::TitleOf(*panel);
        engine::Image* stars[3];
        for (int i = 0; i < 3; ++i) {
          // For i = 0, 1, 2 this gives x = -190, 0 and 190. The middle star sits at 370 instead of
          // 340, so the row forms a shallow arch.
          const float x = (static_cast<float>(i) - 1.0f) * 190.0f;
          stars[i] = &PopupLook::Picture(panel, "Star" + std::to_string(i + 1), "ui/star_off",
                                         {x, i == 1 ? 370.0f : 340.0f}, {170.0f, 170.0f});
        }
        // All three pictures start as the unlit star; the lit one is handed over separately, so
        // earned stars need only a change of sprite.
        popup.star1Image = stars[0];
        popup.star2Image = stars[1];
        popup.star3Image = stars[2];
        popup.enabledStarSprite = Art("ui/star_on");

        PopupLook::Well(panel, "BubblesWell", {0.0f, 170.0f}, {560.0f, 130.0f});
        PopupLook::Picture(panel, "BubbleIcon", "bubble/blue", {-190.0f, 170.0f}, {100.0f, 100.0f});
        PopupLook::Label(panel, "BubblesCaption", engine::Tr("Bubbles"), 44.0f, {-20.0f, 170.0f}, {220.0f, 90.0f});
        popup.numBubblesText = &PopupLook::Label(panel, "NumBubbles", engine::LocalizedText::Verbatim("0"), 64.0f,
                                                 {180.0f, 170.0f}, {160.0f, 100.0f}, Sdf::Hex(0xffe27a), 5.0f);

        PopupLook::Label(panel, "GoalsCaption", engine::Tr("Goals"), 50.0f, {0.0f, 40.0f}, {600.0f, 80.0f});
        PopupLook::Well(panel, "GoalsWell", {0.0f, -120.0f}, {760.0f, 240.0f});
        // The group covers the well exactly but is its sibling, not its child. It starts out
        // empty, so whatever is found in it later is a goal entry and not part of the background.
        popup.goalGroup = PopupLook::Element(panel, "Goals", {0.0f, -120.0f}, {760.0f, 240.0f});
        // A template inside the template: the popup can build one entry per goal from it. The
        // entry's root needs its own RectTransform, and it starts at the centre of the parent, so
        // several entries lie on top of each other until they are moved. Icon and amount hold
        // placeholders.
        popup.goalTemplate = {
            "GoalEntry", [](GameObject& entry) {
              entry.SetName("Goal");
              entry.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 220.0f});
              PopupLook::Picture(&entry, "Icon", "piece/fish", {0.0f, 26.0f}, {130.0f, 130.0f});
              PopupLook::Label(&entry, "Amount", engine::LocalizedText::Verbatim("0"), 54.0f, {0.0f, -72.0f},
                               {170.0f, 70.0f});
            }};
        // The list is indexed by the numeric value of ColorBubbleType, so slot 0 is filled with
        // null to keep the others aligned, giving seven entries. Art names come from the enum
        // value itself, as in "bubble/blue". A colour with a value above 6 needs a higher loop
        // limit.
        for (int colour = 0; colour <= 6; ++colour) {
          popup.ColorBubbleSprites.push_back(
              colour == 0 ? nullptr : Art("bubble/" + std::string(ToLowerName(static_cast<ColorBubbleType>(colour)))));
        }
        popup.CollectableBubbleSprites.push_back(Art("piece/fish"));
        popup.LeafSprite = Art("leaf/body");

        // The transition sits on the popup's root and is only prepared here. The play button calls
        // the popup's handler rather than the transition, which leaves the popup free to check
        // something before the scene changes.
        auto& transition = root.AddComponent<ScreenTransition>();
        transition.Scene = kPlaySceneName;
        transition.Duration = 0.6f;
        popup.Transition = &transition;
        AnimatedButton& play =
            PopupLook::PrimaryButton(panel, "PlayButton", engine::Tr("Play"), {0.0f, -400.0f}, "icon/play");
        popup.playButton = &play.Owner();
        play.onClick.AddListener([p = &popup] { p->OnPlayButtonPressed(); });
        PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->OnCloseButtonPressed(); });
      }};
}

// The configuration must not be null, since the builder reads MaxLives and LivesRefillCost from
// it. They are read each time a popup is built, so a changed value shows in the next popup and not
// in one already open.
engine::Template LivesTemplate(const GameConfiguration* config) {
  return {
      "BuyLivesPopup", [config](GameObject& root) {
        auto& popup = root.AddComponent<BuyLivesPopup>();
        popup.GameConfig = config;
        GameObject* panel = PopupLook::Frame(root, engine::Tr("More lives"), {900.0f, 1000.0f}, PopupLook::Tint::Red);
        PopupLook::Picture(panel, "Heart", "ui/heart", {0.0f, 250.0f}, {260.0f, 260.0f});
        popup.livesGainText = &PopupLook::Label(panel, "Full", engine::LocalizedText::Number(config->MaxLives), 80.0f,
                                                {0.0f, 256.0f}, {220.0f, 120.0f});
        // Lets a longer number shrink from 80 to no less than 40, so it stays within the heart.
        popup.livesGainText->SetMinFontSize(40.0f);
        PopupLook::Label(panel, "Text", engine::Tr("Refill all your lives and play on now!"), 44.0f, {0.0f, 60.0f},
                         {760.0f, 140.0f});
        // Built without a label because this button carries two texts, the word and the cost. They
        // are added as children further down, after the icon has been moved aside.
        AnimatedButton& refill = PopupLook::Button(panel, "RefillButton", {}, {0.0f, -130.0f}, {560.0f, 150.0f},
                                                   PopupLook::ButtonColor::Green, "ui/coin");
        popup.refillButton = &refill;
        // The popup gets the button, its image and a grey sprite, which is what it takes to show
        // the refill as unavailable.
        popup.refillButtonImage = refill.Owner().GetComponent<engine::Image>();
        popup.refillButtonDisabledSprite = Art("map/button_grey");
        // From left to right the button then reads icon at -200, word at -20 and cost at 160.
        // Moving one of them means checking the other two.
        MoveIcon(refill, -200.0f);
        PopupLook::Label(&refill.Owner(), "Label", engine::Tr("Refill"), 58.0f, {-20.0f, 6.0f}, {240.0f, 100.0f})
            .SetMinFontSize(34.0f);
        popup.refillCostText =
            &PopupLook::Label(&refill.Owner(), "Cost", engine::LocalizedText::Number(config->LivesRefillCost), 58.0f,
                              {160.0f, 6.0f}, {180.0f, 100.0f}, Sdf::Hex(0xffe27a), 5.0f);
        refill.onClick.AddListener([p = &popup] { p->OnRefillButtonPressed(); });
        // Wider than the usual second button: its longer label keeps the size of "Coin shop".
        PopupLook::Button(panel, "AdvertButton", engine::Tr("Watch a video"), {0.0f, -320.0f},
                          {PopupLook::SecondaryWidth + 100.0f, PopupLook::SecondaryHeight},
                          PopupLook::ButtonColor::Orange, "icon/play")
            .onClick.AddListener([p = &popup] { p->OnLookADVedioButtonPressed(); });
        // Uses the same position as the heart picture, so the burst comes from its centre. If the
        // heart moves, this has to move with it.
        popup.livesParticles = &Burst(panel, "LivesParticles", "ui/heart", {0.0f, 250.0f}, 260.0f);
        PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->Close(); });
      }};
}

// Neither pointer is read while the popup is being built; both are only passed on to its fields.
engine::Template GetCoinsTemplate(const GameConfiguration* config, CoinsSystem* coins) {
  return {
      "GetCoinsPopup", [config, coins](GameObject& root) {
        auto& popup = root.AddComponent<GetCoinsPopup>();
        popup.GameConfig = config;
        popup.CoinsSystem = coins;
        GameObject* panel = PopupLook::Frame(root, engine::Tr("Free coins"), {900.0f, 960.0f}, PopupLook::Tint::Gold);
        PopupLook::Picture(panel, "Coins", "ui/coin", {0.0f, 230.0f}, {240.0f, 240.0f});
        PopupLook::Label(panel, "Text", engine::Tr("Watch a short video and get free coins!"), 44.0f, {0.0f, 40.0f},
                         {760.0f, 140.0f});
        PopupLook::PrimaryButton(panel, "AdvertButton", engine::Tr("Watch"), {0.0f, -140.0f}, "icon/play")
            .onClick.AddListener([p = &popup] { p->OnBuyButtonPressed(0); });
        // The coin packs are one step away.
        PopupLook::SecondaryButton(panel, "ShopButton", engine::Tr("Coin shop"), {0.0f, -320.0f}, "ui/coin",
                                   PopupLook::ButtonColor::Blue)
            .onClick.AddListener([p = &popup] {
              // The screen is copied out before Close, so nothing is read from the popup once it
              // has been told to go. Without a parent screen the popup just closes and no shop
              // opens.
              BaseScreen* screen = p->ParentScreen;
              p->Close();
              if (screen) screen->OpenPopup<BuyCoinsPopup>(BuyCoinsPopup::Path);
            });
        PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->OnCloseButtonPressed(); });
      }};
}

// One card of the coin shop. It is a template of its own because the shop builds a card per pack,
// and each starts at the centre until ArrangeItem gives it a place.
engine::Template PackTemplate() {
  return {"PurchasableItem", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {380.0f, 300.0f});
            auto& item = root.AddComponent<PurchasableItem>();
            // The card itself takes pointer hits, not only its buy button.
            PopupLook::Well(&root, "Card", {0.0f, 0.0f}, {370.0f, 290.0f}).RaycastTarget = true;
            item.coinsImage = &PopupLook::Picture(&root, "Coins", "ui/coin", {0.0f, 50.0f}, {110.0f, 110.0f});
            // The six pictures are stored in index order, so coinIcons[0] is "shop/coins0" and
            // coinIcons[5] is "shop/coins5".
            for (int i = 0; i < 6; ++i) item.coinIcons.push_back(Art("shop/coins" + std::to_string(i)));
            item.numCoinsText = &PopupLook::Label(&root, "NumCoins", engine::LocalizedText::Verbatim("0"), 50.0f,
                                                  {0.0f, -40.0f}, {340.0f, 70.0f}, Sdf::Hex(0xffe27a), 4.0f);
            AnimatedButton& buy = PopupLook::Button(&root, "BuyButton", engine::LocalizedText::Verbatim("-"),
                                                    {0.0f, -110.0f}, {250.0f, 80.0f}, PopupLook::ButtonColor::Green);
            // The price label is the one the button made from the "-" text, found as a Text at or
            // below the button. Leaving out that starting text would leave nothing to find, and a
            // second Text could be picked in its place.
            item.priceText = buy.Owner().GetComponentInChildren<engine::Text>();
            buy.onClick.AddListener([i = &item] { i->OnPurchaseButtonPressed(); });
            // Ribbon and caption hang under one object, so both are shown or hidden together. The
            // "Best value" ribbon below has the same place and size, so a pack should show at most
            // one of the two.
            item.mostPopular = PopupLook::Element(&root, "MostPopular", {0.0f, 134.0f}, {300.0f, 54.0f});
            PopupLook::Picture(item.mostPopular, "Ribbon", "shop/ribbon_popular", {0.0f, 0.0f}, {300.0f, 54.0f})
                .PreserveAspect = false;
            PopupLook::Label(item.mostPopular, "Text", engine::Tr("Most popular"), 32.0f, {0.0f, 2.0f}, {280.0f, 50.0f})
                .SetMinFontSize(20.0f);
            item.bestValue = PopupLook::Element(&root, "BestValue", {0.0f, 134.0f}, {300.0f, 54.0f});
            PopupLook::Picture(item.bestValue, "Ribbon", "shop/ribbon_value", {0.0f, 0.0f}, {300.0f, 54.0f})
                .PreserveAspect = false;
            PopupLook::Label(item.bestValue, "Text", engine::Tr("Best value"), 32.0f, {0.0f, 2.0f}, {280.0f, 50.0f});
            // The discount badge follows the same pattern, with its text inside the group. The
            // text starts empty and may shrink from 36 to 18.
            item.discount = PopupLook::Element(&root, "Discount", {140.0f, 70.0f}, {110.0f, 110.0f});
            PopupLook::Picture(item.discount, "Badge", "shop/badge", {0.0f, 0.0f}, {110.0f, 110.0f});
            item.discountText = &PopupLook::Label(item.discount, "Text", {}, 36.0f, {0.0f, 2.0f}, {100.0f, 80.0f});
            item.discountText->SetMinFontSize(18.0f);
            item.coinsParticles = &Burst(&root, "CoinParticles", "ui/coin", {0.0f, 50.0f}, 170.0f);
          }};
}

engine::Template BuyCoinsTemplate(const GameConfiguration* config, CoinsSystem* coins,
                                  const std::shared_ptr<Store>& store) {
  // The lambda captures a copy of the shared pointer, so the store lives at least as long as this
  // builder. The popup gets only the raw pointer and does not own the store.
  return {
      "BuyCoinsPopup", [config, coins, store](GameObject& root) {
        auto& popup = root.AddComponent<BuyCoinsPopup>();
        popup.GameConfig = config;
        popup.CoinsSystem = coins;
        popup.Store = store.get();
        popup.PlayCoinsSound = [] { SoundPlayer::PlaySoundFx("CoinsPopButton"); };
        GameObject* panel = PopupLook::Frame(root, engine::Tr("Coin shop"), {920.0f, 1200.0f}, PopupLook::Tint::Gold);
        // This empty element is the parent meant for the cards, and PackTemplate supplies them.
        // The popup gets the arrangement as a function, so the positions stay here with the rest
        // of the layout.
        popup.purchasableItems = PopupLook::Element(panel, "Packs", {0.0f, -20.0f}, {800.0f, 1000.0f});
        popup.purchasableItemTemplate = PackTemplate();
        popup.ArrangeItem = [](engine::GameObject& entry, int index) {
          auto* rect = entry.GetComponent<engine::RectTransform>();
          if (!rect) return;
          // Even indexes go left, odd ones right, and each row is 330 lower: index 0 lands at
          // (-200, 310), 1 at (200, 310) and 5 at (200, -350). Cards of 380 by 300 leave gaps of
          // 20 and 30. The third row ends at -500, the lower edge of the 1000-high area, so a
          // seventh pack would fall outside.
          const float x = index % 2 == 0 ? -200.0f : 200.0f;
          const int cardRow = index / 2;  // two cards to a row
          const float y = 310.0f - 330.0f * static_cast<float>(cardRow);
          rect->SetAnchoredPosition({x, y});
          // Scripts take a pack by its index.
          if (engine::GameObject* buy = entry.FindChild("BuyButton"))
            buy->SetName("PackButton" + std::to_string(index));
        };
        PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->OnCloseButtonPressed(); });
      }};
}

// One function serves both booster offers, so the two keys in Register cannot drift apart in
// layout.
engine::Template BuyBoostersTemplate(const GameConfiguration* config, CoinsSystem* coins) {
  return {
      "BuyBoostersPopup", [config, coins](GameObject& root) {
        auto& popup = root.AddComponent<BuyBoostersPopup>();
        popup.gameConfig = config;
        popup.coinsSystem = coins;
        // Each sprite goes into the slot given by its kind's Type, not by its place in
        // kBoosterKinds, so that table can be reordered freely. The array needs a slot for every
        // Type in it.
        for (const BoosterKind& kind : kBoosterKinds)
          popup.boosterSprites[static_cast<std::size_t>(kind.Type)] = Art(std::string(kind.ButtonArt));
        GameObject* panel = PopupLook::Frame(root, engine::Tr("Booster"), {900.0f, 1040.0f}, PopupLook::Tint::Green);
        popup.boosterNameText = PopupLook::TitleOf(*panel);
        PopupLook::Well(panel, "PictureWell", {0.0f, 250.0f}, {360.0f, 300.0f});
        // The first booster's picture, "x3" and the price "0" are placeholders; the popup holds
        // the address of each to fill in the booster really on offer.
        popup.boosterImage = &PopupLook::Picture(panel, "BoosterImage", std::string(kBoosterKinds[0].ButtonArt),
                                                 {0.0f, 260.0f}, {240.0f, 240.0f});
        popup.boosterAmountText = &PopupLook::Label(panel, "Amount", engine::LocalizedText::Verbatim("x3"), 64.0f,
                                                    {130.0f, 140.0f}, {160.0f, 90.0f}, Sdf::Hex(0xffe27a), 5.0f);
        popup.boosterDescriptionText =
            &PopupLook::Label(panel, "Description", {}, 46.0f, {0.0f, 10.0f}, {760.0f, 150.0f});
        AnimatedButton& buy = PopupLook::Button(panel, "BuyButton", {}, {0.0f, -200.0f}, {520.0f, 150.0f},
                                                PopupLook::ButtonColor::Green, "ui/coin");
        MoveIcon(buy, -90.0f);
        popup.boosterPriceText = &PopupLook::Label(&buy.Owner(), "Price", engine::LocalizedText::Verbatim("0"), 64.0f,
                                                   {40.0f, 6.0f}, {200.0f, 100.0f});
        buy.onClick.AddListener([p = &popup] { p->OnBuyButtonPressed(); });
        PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->Close(); });
      }};
}

}  // namespace

// The configuration must not be null: without a store it is dereferenced right here for the demo
// store. A store handed in is wrapped with a deleter that does nothing, so the last shared pointer
// never frees the caller's object.
void MetaPopupTemplates::Register(const GameConfiguration* config, CoinsSystem* coins, Store* store) {
  // A store handed in belongs to the caller; the demo store belongs to the shop's template.
  std::shared_ptr<Store> shopStore =
      store ? std::shared_ptr<Store>(store, [](Store*) {}) : std::make_shared<DemoStore>(*config);
  engine::Templates::Register(PopupIds::LevelStart, StartGameTemplate());
  engine::Templates::Register(BuyLivesPopup::Path, LivesTemplate(config));
  engine::Templates::Register(PopupIds::AdvertCoins, GetCoinsTemplate(config, coins));
  // The shop's builder takes its own copy of shopStore. That copy keeps a demo store alive after
  // this function returns, and every shop popup from this template sells through the same one.
  engine::Templates::Register(BuyCoinsPopup::Path, BuyCoinsTemplate(config, coins, shopStore));
  // The offer from a booster button, and the same offer again after the coin shop.
  engine::Templates::Register(InGameBoosterButton::OfferPath, BuyBoostersTemplate(config, coins));
  engine::Templates::Register(BuyBoostersPopup::ReturnPath, BuyBoostersTemplate(config, coins));
}

}  // namespace KorrinMirthbay::content
