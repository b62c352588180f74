// The popups that frame an attempt: the goals popup, the win and lose popups and the
// out-of-bubbles offer.
#include <string>

#include "content/GameArt.h"
#include "content/GoalArt.h"
#include "content/PopupLook.h"
#include "content/PopupTemplates.h"
#include "content/Sdf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "play/EndGameGoalWidget.h"
#include "play/GoalItem.h"
#include "play/LevelGoalsPopup.h"
#include "play/LosePopup.h"
#include "play/OutOfBubblesPopup.h"
#include "play/WinPopup.h"
#include "ui/AnimatedButton.h"
#include "ui/PopupIds.h"
#include "ui/ScreenTransition.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;
using engine::Vector2;

const engine::Color kGold = Sdf::Hex(0xffe27a);

engine::SpritePtr Art(const std::string& name) { return GameArt::Get().Sprite(name); }

// One goal of the goals popup: a big picture in a well with the amount under it.
engine::Template GoalItemTemplate() {
  // Positions count upwards from the centre: the well covers -70 to 110, and the amount, centred
  // at -95, sits at its foot. The fish and the "0" are starting values, which the item can replace
  // through the two pointers.
  return {"GoalItem", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 230.0f});
            auto& item = root.AddComponent<GoalItem>();
            PopupLook::Well(&root, "Well", {0.0f, 20.0f}, {180.0f, 180.0f});
            item.bubbleImage = &PopupLook::Picture(&root, "Picture", "piece/fish", {0.0f, 20.0f}, {140.0f, 140.0f});
            item.amountText = &PopupLook::Label(&root, "Amount", engine::LocalizedText::Verbatim("0"), 56.0f,
                                                {0.0f, -95.0f}, {180.0f, 70.0f}, kGold, 5.0f);
          }};
}

// One goal row of the end popups: the HUD's goal picture with a tick or a cross.
engine::Template EndGameGoalTemplate() {
  return {"EndGameGoal", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
            auto& widget = root.AddComponent<EndGameGoalWidget>();
            PopupLook::Well(&root, "Well", {0.0f, 0.0f}, {150.0f, 150.0f});
            widget.Image = &PopupLook::Picture(&root, "Picture", "piece/fish", {0.0f, 0.0f}, {112.0f, 112.0f});
            // Tick and cross take exactly the same spot at the lower right corner of the well, so
            // showing both would draw one over the other. The widget gets a pointer to each.
            widget.TickImage = &PopupLook::Picture(&root, "Tick", "ui/check", {48.0f, -48.0f}, {70.0f, 70.0f});
            widget.CrossImage = &PopupLook::Picture(&root, "Cross", "icon/cross", {48.0f, -48.0f}, {70.0f, 70.0f});
          }};
}

engine::Template LevelGoalsTemplate() {
  return {
      "LevelGoalsPopup", [](GameObject& root) {
        // Added before the rest because the tap handler and the fields below refer to it. The
        // handler sits on the same root, so its pointer lasts as long as the button does.
        auto& popup = root.AddComponent<LevelGoalsPopup>();
        GameObject* panel = PopupLook::Frame(root, engine::Tr("Goals"), {860.0f, 640.0f}, PopupLook::Tint::Blue);
        // A tap anywhere skips the wait.
        root.AddComponent<engine::Button>().onClick.AddListener([p = &popup] { p->Close(); });
        PopupLook::Label(panel, "Hint", engine::Tr("Collect them all to win!"), 46.0f, {0.0f, 170.0f}, {760.0f, 90.0f});
        // The group is left empty here; the popup receives the item template and the sprite sets
        // it needs to fill it.
        popup.goalGroup = PopupLook::Element(panel, "GoalGroup", {0.0f, -60.0f}, {780.0f, 240.0f});
        popup.goalTemplate = GoalItemTemplate();
        popup.ColorBubbleSprites = GoalArt::BubbleSprites();
        popup.CollectableBubbleSprites = GoalArt::CollectableSprites();
        popup.LeafSprite = GoalArt::LeafSprite();
      }};
}

// The score in a well and the goal rows, shared by the win and lose popups; then the replay
// and close buttons. The close button leads to the level map.
void BuildEndGameBody(GameObject* panel, EndGamePopup& popup, float scoreY, WinPopup* win = nullptr) {
  // Everything below is placed from scoreY, with the goals 200 under it and the buttons 390 under
  // it. The win popup passes 70, which puts the buttons at -320; the lose popup passes 150, which
  // puts them at -240 in its shorter panel. A new row has to fit both.
  PopupLook::Well(panel, "ScoreWell", {0.0f, scoreY}, {560.0f, 150.0f});
  // Caption and number share the well, 40 above its centre and 20 below it.
  PopupLook::Label(panel, "ScoreCaption", engine::Tr("Score"), 36.0f, {0.0f, scoreY + 40.0f}, {500.0f, 50.0f},
                   engine::Color::White(), 3.0f);
  popup.scoreText = &PopupLook::Label(panel, "Score", engine::LocalizedText::Verbatim("0"), 72.0f,
                                      {0.0f, scoreY - 20.0f}, {520.0f, 90.0f}, kGold, 6.0f);
  popup.goalGroup = PopupLook::Element(panel, "GoalGroup", {0.0f, scoreY - 200.0f}, {760.0f, 170.0f});
  popup.endGameGoalWidgetTemplate = EndGameGoalTemplate();
  // When win is given it points to the same object as popup; it is passed separately to reach the
  // fields and the handler that WinPopup adds.
  if (win) {
    // A win leads on: "Next" beside "Replay", the way forward the larger and greener.
    constexpr Vector2 size{380.0f, 150.0f};
    // Centres at -205 and 205 with a width of 380 leave a gap of 30: this button ends at -15 and
    // the next one begins at 15. A wider size needs the centres moved apart.
    AnimatedButton& replay = PopupLook::Button(panel, "ReplayButton", engine::Tr("Replay"), {-205.0f, scoreY - 390.0f},
                                               size, PopupLook::ButtonColor::Blue, "icon/replay");
    replay.onClick.AddListener([p = &popup] { p->OnReplayButtonPressed(); });
    // The popup is given the button's whole object, not just its component, so it can act on the
    // picture and caption together.
    win->replayButton = &replay.Owner();
    AnimatedButton& next = PopupLook::Button(panel, "NextButton", engine::Tr("Next"), {205.0f, scoreY - 390.0f}, size,
                                             PopupLook::ButtonColor::Green, "icon/play");
    next.onClick.AddListener([win] { win->OnNextButtonPressed(); });
    win->nextButton = &next.Owner();
  } else {
    PopupLook::PrimaryButton(panel, "ReplayButton", engine::Tr("Replay"), {0.0f, scoreY - 390.0f}, "icon/replay")
        .onClick.AddListener([p = &popup] { p->OnReplayButtonPressed(); });
  }
  PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->OnCloseButtonPressed(); });
  // Sits on the popup's own object, for win and lose alike. The builder sets the target and the
  // duration but does not start the transition.
  auto& transition = popup.Owner().AddComponent<ScreenTransition>();
  transition.Scene = PopupTemplates::LevelMapScene;
  transition.Duration = 0.6f;
}

engine::Template WinTemplate() {
  return {"WinPopup", [](GameObject& root) {
            auto& popup = root.AddComponent<WinPopup>();
            GameObject* panel =
                PopupLook::Frame(root, engine::Tr("Level complete!"), {920.0f, 1160.0f}, PopupLook::Tint::Green);
            // The stars below are built with the lit art, and the popup is handed the unlit sprite
            // beside them.
            popup.disabledStarSprite = Art("ui/star_off");
            engine::Image* stars[3];
            engine::UIParticles* sparkles[3];
            for (int i = 0; i < 3; ++i) {
              const bool middle = i == 1;
              const float size = middle ? 250.0f : 200.0f;
              // Gives x = -240, 0 and 240, with the middle star 40 higher and larger. The left
              // star ends at -140 and the middle one begins at -125, so they stay 15 apart.
              const Vector2 at{(static_cast<float>(i) - 1.0f) * 240.0f, middle ? 340.0f : 300.0f};
              stars[i] = &PopupLook::Picture(panel, "Star" + std::to_string(i + 1), "ui/star_on", at, {size, size});
              GameObject* burst = PopupLook::Element(panel, "StarParticles" + std::to_string(i + 1), at, {size, size});
              auto& p = burst->AddComponent<engine::UIParticles>();
              p.Sprite = Art("fx/star");
              p.Count = 14;
              // Scales with the star: the sparks travel 225 units from the middle one and 180 from
              // the outer ones.
              p.Distance = size * 0.9f;
              p.Size = 46.0f;
              p.StartColor = Sdf::Hex(0xfff5a0);
              p.EndColor = Sdf::Hex(0xffb21f, 0.0f);
              sparkles[i] = &p;
            }
            // The popup has separate fields rather than an array; they are numbered from left to
            // right, and star and particles of one number belong together.
            popup.star1 = stars[0];
            popup.star2 = stars[1];
            popup.star3 = stars[2];
            popup.star1Particles = sparkles[0];
            popup.star2Particles = sparkles[1];
            popup.star3Particles = sparkles[2];
            popup.OpenSound = "LevelComplete";
            // The same popup goes in twice, once as the common base and once as the win popup,
            // which selects the two-button layout.
            BuildEndGameBody(panel, popup, 70.0f, &popup);
          }};
}

engine::Template LoseTemplate() {
  return {
      "LosePopup", [](GameObject& root) {
        auto& popup = root.AddComponent<LosePopup>();
        GameObject* panel = PopupLook::Frame(root, engine::Tr("Level failed"), {920.0f, 880.0f}, PopupLook::Tint::Red);
        popup.messageText = &PopupLook::Label(panel, "Message", engine::Tr("So close! Try again?"), 48.0f,
                                              {0.0f, 300.0f}, {780.0f, 80.0f});
        // There are no stars in this popup, so the body starts higher than in the win popup, just
        // under the message.
        BuildEndGameBody(panel, popup, 150.0f);
      }};
}

engine::Template OutOfBubblesTemplate() {
  return {
      "OutOfBubblesPopup", [](GameObject& root) {
        auto& popup = root.AddComponent<OutOfBubblesPopup>();
        GameObject* panel =
            PopupLook::Frame(root, engine::Tr("Out of bubbles!"), {900.0f, 1000.0f}, PopupLook::Tint::Gold);
        // The question, the number of bubbles and the price are built empty and are the popup's to
        // fill in through these pointers.
        popup.questionText = &PopupLook::Label(panel, "Question", {}, 48.0f, {0.0f, 320.0f}, {780.0f, 130.0f});
        // The extra bubbles: a bubble picture with "+ 5" over it.
        PopupLook::Well(panel, "BubblesWell", {0.0f, 110.0f}, {440.0f, 220.0f});
        PopupLook::Picture(panel, "Bubble", "bubble/blue", {-90.0f, 110.0f}, {170.0f, 170.0f});
        popup.numBubblesText =
            &PopupLook::Label(panel, "NumBubbles", {}, 96.0f, {80.0f, 110.0f}, {240.0f, 140.0f}, kGold, 7.0f);
        // The continue button carries its price with a coin; the price has an outline copy.
        AnimatedButton& buy = PopupLook::Button(panel, "BuyButton", {}, {0.0f, -130.0f}, {620.0f, 160.0f},
                                                PopupLook::ButtonColor::Green, "icon/play");
        // The button gets no caption of its own, since a centred one would run into the price. Its
        // 620 units are shared out by hand: the icon around -250, the label from -205 to 95 and
        // the price from 110 to 300.
        GameObject* buyObject = &buy.Owner();
        // The icon is made inside PopupLook::Button, so it is found by its child name; if there is
        // no such child, the move is skipped.
        if (GameObject* icon = buyObject->FindChild("Icon")) {
          icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-250.0f, 4.0f});
        }
        engine::Text& label =
            PopupLook::Label(buyObject, "Label", engine::Tr("Continue"), 58.0f, {-55.0f, 6.0f}, {300.0f, 110.0f});
        // Lets a longer translation go down from 58 to 34 to fit the 300 units between the icon
        // and the price.
        label.SetMinFontSize(34.0f);
        GameObject* price = PopupLook::Element(buyObject, "Price", {205.0f, 4.0f}, {190.0f, 110.0f});
        PopupLook::Well(price, "Tag", {0.0f, 0.0f}, {190.0f, 100.0f});
        PopupLook::Picture(price, "Coin", "ui/coin", {-55.0f, 0.0f}, {66.0f, 66.0f});
        // The dark copy with the wide outline comes first and the gold one without an outline
        // follows at the same place. Both need the same text, size and position, or the outline no
        // longer fits the digits.
        popup.priceBorderText = &PopupLook::Label(price, "PriceBorder", {}, 48.0f, {30.0f, 0.0f}, {120.0f, 80.0f},
                                                  Sdf::Hex(0x2a1660), 7.0f);
        popup.priceText = &PopupLook::Label(price, "PriceText", {}, 48.0f, {30.0f, 0.0f}, {120.0f, 80.0f}, kGold, 0.0f);
        popup.priceText->SetBold(true);
        buy.onClick.AddListener([p = &popup] { p->OnBuyButtonPressed(); });
        PopupLook::SecondaryButton(panel, "QuitButton", engine::Tr("Give up"), {0.0f, -330.0f}, "icon/cross",
                                   PopupLook::ButtonColor::Red)
            .onClick.AddListener([p = &popup] { p->OnQuitButtonPressed(); });
      }};
}

}  // namespace

// Ties each popup's id to its template, which has to happen before a popup is opened by that id.
// The sprites are looked up inside the builders, so making the templates here does not fetch them
// yet.
void PopupTemplates::RegisterEndFlowPopups() {
  engine::Templates::Register(PopupIds::LevelGoals, LevelGoalsTemplate());
  engine::Templates::Register(PopupIds::Win, WinTemplate());
  engine::Templates::Register(PopupIds::Lose, LoseTemplate());
  engine::Templates::Register(PopupIds::OutOfBubbles, OutOfBubblesTemplate());
}

}  // namespace KorrinMirthbay::content
