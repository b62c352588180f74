// The message popups: an alert, a yes/no confirmation, the information page and the tips
// message with its coin or life amount.
#include "content/GameArt.h"
#include "content/PopupLook.h"
#include "content/PopupTemplates.h"
#include "content/Sdf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AlertPopup.h"
#include "ui/AnimatedButton.h"
#include "ui/ConfirmationPopup.h"
#include "ui/InfoPopup.h"
#include "ui/PopupIds.h"
#include "ui/TipsMessagePopup.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;

// The returned template pairs a name with a builder; nothing is built until that builder runs on a
// root object. The message label starts empty, and its address goes to the popup component, which
// owns no text before then.
engine::Template AlertTemplate() {
  return {"AlertPopup", [](GameObject& root) {
            auto& popup = root.AddComponent<AlertPopup>();
            GameObject* panel = PopupLook::Frame(root, engine::Tr("Notice"), {860.0f, 700.0f}, PopupLook::Tint::Gold);
            popup.textLabel = &PopupLook::Label(panel, "Message", {}, 50.0f, {0.0f, 60.0f}, {720.0f, 300.0f});
            // OK and the cross call two different handlers, so AlertPopup can tell an acknowledged
            // alert from a dismissed one. Each listener holds the component's raw address and may
            // run only while that component exists.
            PopupLook::PrimaryButton(panel, "OkButton", engine::Tr("OK"), {0.0f, -215.0f}, "icon/play")
                .onClick.AddListener([p = &popup] { p->OnButtonPressed(); });
            PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->OnCloseButtonPressed(); });
          }};
}

// Only Yes reaches a handler of its own. No and the cross both call Close directly, so a refusal
// runs no code beyond closing.
engine::Template ConfirmationTemplate() {
  return {
      "ConfirmationPopup", [](GameObject& root) {
        auto& popup = root.AddComponent<ConfirmationPopup>();
        GameObject* panel = PopupLook::Frame(root, engine::Tr("Are you sure?"), {880.0f, 760.0f}, PopupLook::Tint::Red);
        popup.primaryText = &PopupLook::Label(panel, "PrimaryText", {}, 50.0f, {0.0f, 130.0f}, {740.0f, 200.0f});
        popup.secondaryText = &PopupLook::Label(panel, "SecondaryText", {}, 40.0f, {0.0f, -10.0f}, {740.0f, 90.0f},
                                                Sdf::Hex(0xffe27a), 3.0f);
        // With centres at x = -190 and 190 and a width of 340, the two buttons stand 380 apart and
        // leave a gap of 40. A wider button needs new positions too.
        PopupLook::Button(panel, "AcceptButton", engine::Tr("Yes"), {-190.0f, -230.0f}, {340.0f, 140.0f},
                          PopupLook::ButtonColor::Green, "icon/play")
            .onClick.AddListener([p = &popup] { p->OnAcceptButtonPressed(); });
        PopupLook::Button(panel, "CancelButton", engine::Tr("No"), {190.0f, -230.0f}, {340.0f, 140.0f},
                          PopupLook::ButtonColor::Red, "icon/cross")
            .onClick.AddListener([p = &popup] { p->Close(); });
        PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->Close(); });
      }};
}

engine::Template InfoTemplate() {
  return {
      "InfoPopup", [](GameObject& root) {
        auto& popup = root.AddComponent<InfoPopup>();
        GameObject* panel = PopupLook::Frame(root, engine::Tr("How to play"), {900.0f, 1200.0f}, PopupLook::Tint::Blue);
        PopupLook::Well(panel, "Page", {0.0f, 60.0f}, {780.0f, 840.0f});
        // One paragraph per catalog entry, so each translates on its own.
        engine::LocalizedText text = engine::LocalizedText::Verbatim("{0}\n\n{1}\n\n{2}\n\n{3}");
        // There is one Arg call for each placeholder, in the order the paragraphs appear. A fifth
        // tip needs a "{4}" in the pattern above as well as its own Arg.
        text.Arg(engine::Tr("Aim by dragging above the shooter and let go to shoot."))
            .Arg(engine::Tr("Three or more bubbles of one colour pop; bubbles left hanging fall."))
            .Arg(engine::Tr(
                "Free every fish to win the level. Fewer shots leave more bubbles for a better score and more stars."))
            .Arg(engine::Tr("Tap the swap icon to change the bubble you hold."));
        // The text shares its centre with the well and is 720 by 800 against 780 by 840, which
        // leaves 30 units at each side and 20 above and below. Change both sizes together, or
        // longer translations run over the edge.
        engine::Text& body =
            PopupLook::Label(panel, "Text", text, 40.0f, {0.0f, 60.0f}, {720.0f, 800.0f}, engine::Color::White(), 0.0f);
        body.SetBold(false);
        // OK and the cross share one handler, because reading the page leaves nothing to decide.
        PopupLook::PrimaryButton(panel, "OkButton", engine::Tr("OK"), {0.0f, -480.0f}, "icon/play")
            .onClick.AddListener([p = &popup] { p->OnCloseButtonPressed(); });
        PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->OnCloseButtonPressed(); });
      }};
}

// The frame gets an empty title because the caption belongs to the message shown. TitleOf fetches
// that title label from the finished panel, so Frame has to come first.
engine::Template TipsMessageTemplate() {
  return {"TipsMessagePopup", [](GameObject& root) {
            auto& popup = root.AddComponent<TipsMessagePopup>();
            GameObject* panel = PopupLook::Frame(root, {}, {860.0f, 820.0f}, PopupLook::Tint::Green);
            popup.titleText = PopupLook::TitleOf(*panel);
            popup.contentText = &PopupLook::Label(panel, "Content", {}, 46.0f, {0.0f, 170.0f}, {720.0f, 220.0f});
            // Well, icon and number are children of this one element, and the popup gets it as its
            // content. Hiding or moving the element therefore takes the whole amount with it.
            GameObject* amount = PopupLook::Element(panel, "Amount", {0.0f, -30.0f}, {420.0f, 150.0f});
            PopupLook::Well(amount, "Well", {0.0f, 0.0f}, {420.0f, 150.0f});
            popup.content = amount;
            popup.icon = &PopupLook::Picture(amount, "Icon", "ui/coin", {-110.0f, 0.0f}, {110.0f, 110.0f});
            popup.mount = &PopupLook::Label(amount, "Mount", engine::LocalizedText::Verbatim("0"), 72.0f, {60.0f, 0.0f},
                                            {220.0f, 120.0f}, Sdf::Hex(0xffe27a), 5.0f);
            // Both pictures are handed over up front, so the popup can switch the icon between
            // coin and heart without looking up art itself. The icon starts out as the coin.
            popup.gold = GameArt::Get().Sprite("ui/coin");
            popup.life = GameArt::Get().Sprite("ui/heart");
            PopupLook::PrimaryButton(panel, "AcceptButton", engine::Tr("OK"), {0.0f, -270.0f}, "icon/play")
                .onClick.AddListener([p = &popup] { p->OnAcceptButtonPressed(); });
          }};
}

}  // namespace

// The ids are the keys under which the popups are later opened, so each must match the component
// its builder adds. The calls here create only templates, not popup objects.
void PopupTemplates::RegisterMessagePopups() {
  engine::Templates::Register(PopupIds::Alert, AlertTemplate());
  engine::Templates::Register(PopupIds::Confirmation, ConfirmationTemplate());
  engine::Templates::Register(PopupIds::Info, InfoTemplate());
  engine::Templates::Register(PopupIds::TipsMessage, TipsMessageTemplate());
}

// Covers the popups that need no outside data. Those of the map and the shops take a
// configuration, coins and a store, and are registered through MetaPopupTemplates::Register
// instead.
void PopupTemplates::RegisterAll() {
  RegisterMessagePopups();
  RegisterEndFlowPopups();
  RegisterPauseAndSettingsPopups();
}

}  // namespace KorrinMirthbay::content
