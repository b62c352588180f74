/*
 * Checks the interface components by driving a real engine in fixed frames and reading the state
 * left behind. The fixture builds an engine with neither render target nor audio, and the tests
 * advance it through its stepping helper, so delays and popup loading run on engine time. The
 * popup tests register templates, open them through a screen, then feed keys or close calls and
 * count what remains. The currency test is plain arithmetic and needs no engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/AnimatedButton.h"
#include "ui/BaseScreen.h"
#include "ui/Popup.h"
#include "ui/UICurrencyCollect.h"

namespace KorrinMirthbay {
namespace {

class InterfaceTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(*engine, systems);
  }
  void TearDown() override {
    // Registered templates live outside the engine object, so they are cleared separately;
    // otherwise one test's "Popups/Test" would still be registered in the next.
    engine.reset();
    engine::Templates::Clear();
  }
  // Runs whole frames of 1/60 s until engine time reaches the target, so 0.3 s takes about 18
  // frames. The 1e-6 margin stops accumulated rounding from adding an extra frame. The loop ends
  // only because Step moves Time::Now forward.
  void StepFor(double seconds) {
    double until = engine::Time::Now() + seconds;
    while (engine::Time::Now() < until - 1e-6) engine->Step(1.0f / 60.0f);
  }
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(InterfaceTest, AnimatedButtonActsOnceWithinHalfASecond) {
  engine::GameObject* button = engine::GameObject::Create("Button");
  auto& animated = button->AddComponent<AnimatedButton>();
  int clicks = 0;
  animated.onClick.AddListener([&] { ++clicks; });
  engine->Step(1.0f / 60.0f);
  engine::PointerEventData click;
  // (gap between two taps, clicks raised)
  const std::pair<double, int> cases[] = {{0.3, 1}, {0.6, 2}};
  for (auto [gap, expected] : cases) {
    clicks = 0;
    // The previous case ended only 0.3 s after its last tap, so this wait clears the half second
    // before the first tap of the new case.
    StepFor(0.6);
    animated.OnPointerClick(click);
    StepFor(0.05);
    EXPECT_EQ(clicks, 0) << "acts 0.1 s after the tap";
    // The 0.05 s already stepped counts towards the gap: for 0.3 the second tap comes 0.25 s later
    // and is swallowed, while for 0.6 it falls outside the half second and raises a second click.
    StepFor(gap - 0.05);
    animated.OnPointerClick(click);
    StepFor(0.3);
    EXPECT_EQ(clicks, expected) << gap;
  }
  animated.Interactable = false;
  clicks = 0;
  // Outlasts the half second again, so that a missing click can only come from Interactable being
  // false.
  StepFor(0.6);
  animated.OnPointerClick(click);
  StepFor(0.3);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InterfaceTest, PopupsStackOverTheirOwnPanelsAndCloseLastInFirstOut) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  engine::GameObject* screenObject = engine::GameObject::Create("Screen");
  auto& screen = screenObject->AddComponent<BaseScreen>();
  screen.Canvas = canvas;
  engine::Templates::Register("Popups/Test", {"Test", [](engine::GameObject& root) {
                                                root.AddComponent<engine::RectTransform>();
                                                root.AddComponent<Popup>();
                                              }});
  engine->Step(1.0f / 60.0f);
  // Only the first of the two opens passes a callback, so two loaded popups still give a count of
  // 1.
  int opened = 0;
  screen.OpenPopup<Popup>("Popups/Test", [&](Popup* p) { opened += p != nullptr; });
  screen.OpenPopup<Popup>("Popups/Test");
  EXPECT_EQ(screen.OpenPopupCount(), 0u) << "a template loads on a later frame";
  StepFor(0.3);
  // Fatal on purpose: the lines below call back() on CurrentPopups, which is undefined for an
  // empty container.
  ASSERT_EQ(screen.OpenPopupCount(), 2u);
  EXPECT_EQ(opened, 1);
  std::vector<engine::GameObject*> panels;
  for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
    if (canvas->GetChild(i)->Name() == "Panel") panels.push_back(canvas->GetChild(i));
  }
  ASSERT_EQ(panels.size(), 2u);
  for (auto* panel : panels) EXPECT_FLOAT_EQ(panel->GetComponent<engine::Image>()->Alpha(), BaseScreen::kPanelAlpha);
  // Kept only to compare addresses after the close; it must not be dereferenced then, as the popup
  // may be gone.
  engine::GameObject* top = screen.CurrentPopups.back().Get();
  screen.CloseCurrentPopup();
  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(screen.OpenPopupCount(), 1u);
  EXPECT_FALSE(screen.CurrentPopups.back().Get() == top);
  // The popup has left the list after a single frame, but its panel is given 0.3 s to disappear
  // before the children are counted.
  StepFor(0.3);
  std::size_t panelsLeft = 0;
  for (std::size_t i = 0; i < canvas->ChildCount(); ++i) panelsLeft += canvas->GetChild(i)->Name() == "Panel";
  EXPECT_EQ(panelsLeft, 1u) << "only the closed popup's panel goes";
  screen.CloseCurrentPopup();
  screen.CloseCurrentPopup();  // nothing left: no effect
  EXPECT_EQ(screen.OpenPopupCount(), 0u);
}

// A popup that must be answered: the back key does not dismiss it.
class ChoicePopup : public Popup {
public:
  // Replaces the inherited reaction without calling it, so the popup stays open and the press is
  // merely counted.
  void OnBackPressed() override { ++backPresses; }
  int backPresses = 0;
};

TEST_F(InterfaceTest, EscapeAndBackCloseOnlyTheTopmostPopupAndWaitForOneStillLoading) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  auto& screen = engine::GameObject::Create("Screen")->AddComponent<BaseScreen>();
  screen.Canvas = canvas;
  engine::Templates::Register("Popups/Test", {"Test", [](engine::GameObject& root) {
                                                root.AddComponent<engine::RectTransform>();
                                                root.AddComponent<Popup>();
                                              }});
  engine::Templates::Register("Popups/Choice", {"Choice", [](engine::GameObject& root) {
                                                  root.AddComponent<engine::RectTransform>();
                                                  root.AddComponent<ChoicePopup>();
                                                }});
  engine->Step(1.0f / 60.0f);
  screen.OpenPopup<Popup>("Popups/Test");
  screen.OpenPopup<Popup>("Popups/Test");
  // Fed before any frame has run since the opens, so the key arrives while both popups are still
  // loading.
  engine::Input::FeedKey(engine::Key::Escape);
  StepFor(0.3);
  EXPECT_EQ(screen.OpenPopupCount(), 2u) << "a press while popups load closes nothing";
  // Both keys in one frame are one press.
  engine::Input::FeedKey(engine::Key::Escape);
  engine::Input::FeedKey(engine::Key::Back);
  StepFor(0.3);
  // Had the two keys counted separately, both popups would have closed and this would be 0.
  EXPECT_EQ(screen.OpenPopupCount(), 1u);
  engine::Input::FeedKey(engine::Key::Back);
  StepFor(0.3);
  EXPECT_EQ(screen.OpenPopupCount(), 0u);
  engine::Input::FeedKey(engine::Key::Escape);
  StepFor(0.1);  // nothing open: no effect

  ChoicePopup* choice = nullptr;
  // The callback writes to a local by reference, so the frames that load the popup must run before
  // this test returns.
  screen.OpenPopup<ChoicePopup>("Popups/Choice", [&](ChoicePopup* p) { choice = p; });
  StepFor(0.3);
  ASSERT_NE(choice, nullptr);
  engine::Input::FeedKey(engine::Key::Escape);
  StepFor(0.1);
  EXPECT_EQ(choice->backPresses, 1);
  EXPECT_EQ(screen.OpenPopupCount(), 1u) << "the popup decides what back means";
}

TEST(CurrencyCollectTest, IconCountIsTheIntegerShareWithinTheBounds) {
  UICurrencyCollect collect;
  collect.maxCurrency = 100;
  collect.maxIcon = 10;
  collect.minIcon = 3;
  // The 50 case pins the order of the arithmetic: 50 / 100 truncates to 0 before scaling by 10,
  // and the lower bound lifts it to 3, whereas multiplying first would give 5. For 250 the share
  // is 2, and 20 icons are cut to 10.
  const std::pair<int, int> cases[] = {{50, 3}, {250, 10}, {0, 3}, {100, 10}};
  for (auto [coins, icons] : cases) EXPECT_EQ(collect.IconCount(coins), icons) << coins;
}

}  // namespace
}  // namespace KorrinMirthbay
