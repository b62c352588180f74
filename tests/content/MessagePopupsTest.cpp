/*
 * Opens message popups on a bare screen, lets frames run by hand, presses their buttons and checks
 * which popups and dark panels remain. The fixture builds the engine, registers the popup
 * templates and gives the screen a canvas, where popups and their panels are then looked up.
 * Opening and closing take time, so a check comes after enough frames for the fade to finish, or
 * on purpose in the middle of it. A popup's text and actions are set in the callback passed when
 * it is opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/InterfaceTap.h"
#include "content/PopupTemplates.h"
#include "engine/render/BarsShade.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AlertPopup.h"
#include "ui/BaseScreen.h"
#include "ui/ConfirmationPopup.h"
#include "ui/TipsMessagePopup.h"

namespace KorrinMirthbay::content {

namespace {

// A bare screen with a canvas and the message popups registered.
class MessagePopupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{1080, 1920, 440.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(*engine, systems);
    // The templates have to be registered before a test opens a popup, because popups are
    // requested by path.
    PopupTemplates::RegisterMessagePopups();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    screen = &engine::GameObject::Create("Screen")->AddComponent<BaseScreen>();
    // No scene is loaded here, so the screen is handed its canvas by hand.
    screen->Canvas = canvas;
    Step(1);
  }
  void TearDown() override {
    // The engine goes before the templates, and clearing those leaves nothing registered for the
    // next test.
    engine.reset();
    engine::Templates::Clear();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60.0f);
  }
  // Taps a button and lets its action (0.1 s after the press) and the panel fade run.
  void TapAndSettle(const std::string& name) {
    // Tap is given a way to run frames itself. If it fails, the assertion leaves only this helper
    // and the calling test goes on to its own checks.
    ASSERT_TRUE(InterfaceTap::Tap(name, [this] { Step(1); })) << name;
    // Thirty frames are half a second, enough for the delayed action and the fade after it.
    Step(30);
  }
  int Panels() {
    int count = 0;
    // Each comparison adds 0 or 1. Panels already marked as destroyed are left out, as they can
    // still be met in the tree.
    screen->Canvas->ForEachInTree([&](engine::GameObject& o) { count += o.Name() == "Panel" && !o.IsDestroyed(); });
    return count;
  }

  std::unique_ptr<engine::Engine> engine;
  // Not owned here: the component belongs to its game object and is valid only while the engine
  // lives.
  BaseScreen* screen = nullptr;
};

TEST_F(MessagePopupsTest, AlertShowsItsTextAndEitherButtonClosesItWithItsPanel) {
  // The second round opens the popup anew on the same screen, so it also shows that the first one
  // left nothing behind.
  for (const char* button : {"OkButton", "CloseButton"}) {
    AlertPopup* alert = nullptr;
    screen->OpenPopup<AlertPopup>("Popups/AlertPopup", [&](AlertPopup* p) {
      alert = p;
      p->SetText(engine::LocalizedText::Verbatim("This level does not exist."));
    });
    Step(20);
    // The pointer is set only inside the callback, so this proves that the popup was really
    // created within the 20 frames.
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->textLabel->GetText(), "This level does not exist.");
    EXPECT_EQ(screen->OpenPopupPaths(), std::vector<std::string>{"Popups/AlertPopup"});
    TapAndSettle(button);
    EXPECT_EQ(screen->OpenPopupCount(), 0u) << button;
    EXPECT_EQ(Panels(), 0) << button;
  }
}

// The bars beside a wide window darken with the popup's panel, in and out.
TEST_F(MessagePopupsTest, TheBarsDarkenWithThePanelBehindAPopup) {
  auto& camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>(5.0f, true);
  screen->OpenPopup<AlertPopup>("Popups/AlertPopup");
  // Four frames, about 0.07 s, stop in the middle of the fade, where the darkness must lie
  // strictly between nothing and its full value.
  Step(4);
  // The test adds no shade itself, so it is looked up on the camera's object only once the popup
  // has been opened.
  auto* shade = camera.Owner().GetComponent<engine::BarsShade>();
  ASSERT_NE(shade, nullptr);
  EXPECT_GT(shade->Darkness, 0.0f);
  EXPECT_LT(shade->Darkness, BaseScreen::kPanelAlpha) << "fading in with the panel";
  Step(20);
  EXPECT_NEAR(shade->Darkness, BaseScreen::kPanelAlpha, 1e-3f);
  TapAndSettle("OkButton");
  // Compared exactly, without the tolerance used above: the fade out has to end at zero and not
  // just near it.
  EXPECT_EQ(shade->Darkness, 0.0f);
}

TEST_F(MessagePopupsTest, ConfirmationRunsItsActionOnlyOnAcceptAndNoClosesIt) {
  int accepted = 0;
  screen->OpenPopup<ConfirmationPopup>("Popups/Alert", [&](ConfirmationPopup* p) {
    p->SetInfo(engine::LocalizedText::Verbatim("Do you really want to quit the game?"),
               engine::LocalizedText::Verbatim("(You will lose a life)"), [&accepted] { ++accepted; });
  });
  Step(20);
  TapAndSettle("AcceptButton");
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(screen->OpenPopupCount(), 1u) << "accepting leaves closing to the action";
  TapAndSettle("CancelButton");
  // Still 1 from the earlier accept, so cancelling did not run the action.
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(screen->OpenPopupCount(), 0u);
}

TEST_F(MessagePopupsTest, TipsMessageShowsTheAmountWithItsIconOnlyForCoinsAndLives) {
  struct Case {
    TipsEnum type;
    bool amountShown;
  };
  // All three cases pass the amount 40, so whether it shows depends on the type alone.
  for (Case c : {Case{TipsEnum::Tips_Info, false}, Case{TipsEnum::Tips_Gold, true}, Case{TipsEnum::Tips_Life, true}}) {
    TipsMessagePopup* tips = nullptr;
    screen->OpenPopup<TipsMessagePopup>("Popups/TipsMessage", [&](TipsMessagePopup* p) {
      tips = p;
      p->SetInfo(c.type, engine::LocalizedText::Verbatim("Reward"), engine::LocalizedText::Verbatim("You got it"), 40,
                 [p] { p->Close(); });
    });
    Step(20);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->titleText->GetText(), "Reward");
    EXPECT_EQ(tips->content->ActiveSelf(), c.amountShown);
    if (c.amountShown) {
      EXPECT_EQ(tips->mount->GetText(), "40");
      EXPECT_EQ(tips->icon->GetSprite(), c.type == TipsEnum::Tips_Gold ? tips->gold : tips->life);
    }
    TapAndSettle("AcceptButton");
    EXPECT_EQ(screen->OpenPopupCount(), 0u);
  }
}

TEST_F(MessagePopupsTest, InfoPopupCanBeClosed) {
  // Asked for as a plain component, since the test needs nothing particular to this popup's own
  // type.
  screen->OpenPopup<engine::Component>("Popups/Info");
  Step(20);
  engine::GameObject* panel = screen->Canvas->FindChild("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_NEAR(panel->GetComponent<engine::Image>()->GetColor().a, BaseScreen::kPanelAlpha, 1e-3);
  TapAndSettle("CloseButton");
  EXPECT_EQ(screen->OpenPopupCount(), 0u);
  EXPECT_EQ(Panels(), 0);
}

TEST_F(MessagePopupsTest, APopupDestroyedBeforeItIsClosedStillTakesItsPanelAway) {
  screen->OpenPopup<engine::Component>("Popups/Info");
  screen->OpenPopup<engine::Component>("Popups/AlertPopup");
  Step(20);
  ASSERT_EQ(Panels(), 2);
  // Destroys the newest popup's object behind the screen's back, without going through ClosePopup.
  engine::GameObject::Destroy(screen->CurrentPopups.back().Get());
  // One frame lets the destruction take effect, so ClosePopup then meets an entry whose popup is
  // gone.
  Step(1);
  screen->ClosePopup();
  Step(20);
  EXPECT_EQ(Panels(), 1) << "the gone popup's panel faded; the one below stays";
  EXPECT_EQ(screen->OpenPopupPaths(), std::vector<std::string>{"Popups/Info"});
}

}  // namespace

}  // namespace KorrinMirthbay::content
