/*
 * Drives the score bar, the goal widgets and the floating score text on a real engine with silent
 * audio. The fixture installs an in-memory store, fills the sound pool and builds small widget
 * hierarchies in place of a scene. The bar is driven by direct calls, while the goal widgets
 * change in response to events raised on EventManager. Outcomes are read back from fill amounts,
 * texts, ticks and the number of clips playing. That number works as a play counter because time
 * stands still between the checks that use it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "WidgetSounds.h"
#include "bubbles/PoolDirectoryBuilder.h"
#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/CollectBubblesGoal.h"
#include "level/CollectCollectablesGoal.h"
#include "level/CollectLeavesGoal.h"
#include "level/CollectRandomBubblesGoal.h"
#include "logic/CollectBubblesGoalWidget.h"
#include "logic/CollectCollectablesGoalWidget.h"
#include "logic/CollectLeavesGoalWidget.h"
#include "logic/LevelGoalsWidget.h"
#include "logic/ScoreStarWidget.h"
#include "logic/ScoreText.h"
#include "logic/ScoreWidget.h"

namespace KorrinMirthbay::testing {

namespace {

using engine::GameObject;

class WidgetsTest : public ::testing::Test {
protected:
  // The audio system is added before the sound objects are built, and each test starts with a pool
  // that can already play the two named clips.
  WidgetsTest() {
    engine.AddSystem<engine::AudioSystem>();
    MakeSilentSoundSystem(engine, {"StarProgressBar", "ReachedGoal"});
    engine.Step(0.01f);  // the sound pool fills when its system starts
  }

  // Wires the widget by hand to a fill image, a text and three stars, each star with its own
  // animator.
  ScoreWidget& MakeScoreWidget() {
    GameObject* root = GameObject::Create("Score");
    auto& widget = root->AddComponent<ScoreWidget>();
    widget.progressBarImage = &GameObject::Create("Fill", root)->AddComponent<engine::Image>();
    widget.scoreText = &GameObject::Create("Text", root)->AddComponent<engine::Text>("");
    ScoreStarWidget* stars[3];
    for (auto*& star : stars) {
      GameObject* o = GameObject::Create("Star", root);
      star = &o->AddComponent<ScoreStarWidget>();
      auto& animator = o->AddComponent<engine::Animator>();
      animator.AddState({.Name = "Idle", .Loop = true});
      // Achieved lasts 0.4 s and falls back to Idle, so a star can be triggered from its resting
      // state again.
      animator.AddState({.Name = "Achieved", .Length = 0.4f, .Next = "Idle"});
      animator.AddAnyStateTransition("Achieved", "Achieved");
    }
    widget.star1Image = stars[0];
    widget.star2Image = stars[1];
    widget.star3Image = stars[2];
    return widget;
  }

  // Returns a recipe, not an object: the lambda builds the icon, count and tick children under
  // whatever root it is handed. It fits any widget type with Image, Text and TickImage members.
  template <class W>
  static engine::Template WidgetTemplate() {
    return {"Goal", [](GameObject& root) {
              root.AddComponent<engine::RectTransform>();
              auto& w = root.AddComponent<W>();
              w.Image = &GameObject::Create("Icon", &root)->AddComponent<engine::Image>();
              w.Text = &GameObject::Create("Count", &root)->AddComponent<engine::Text>("");
              w.TickImage = &GameObject::Create("Tick", &root)->AddComponent<engine::Image>();
            }};
  }

  // All three templates are set whichever goals a test lists, so the same bar serves every mix of
  // goals.
  LevelGoalsWidget& MakeGoalsWidget() {
    auto& goals = GameObject::Create("Goals")->AddComponent<LevelGoalsWidget>();
    goals.CollectBubblesGoalTemplate = WidgetTemplate<CollectBubblesGoalWidget>();
    goals.CollectCollectablesGoalTemplate = WidgetTemplate<CollectCollectablesGoalWidget>();
    goals.CollectLeavesGoalTemplate = WidgetTemplate<CollectLeavesGoalWidget>();
    return goals;
  }

  static std::string TextOf(const LevelGoalWidget& w) { return w.Text->GetText(); }

  // Declaration order matters: the store is built first, then installed for Prefs, then the
  // engine. Destruction runs in reverse, so the engine goes while the store is still installed.
  engine::MemoryStore store;
  engine::Prefs::Installation storeInstall{store};
  engine::Engine engine;
};

TEST_F(WidgetsTest, ScoreBarMovesInWholePercentAndEachStarChimesOnce) {
  ScoreWidget& bar = MakeScoreWidget();
  bar.Fill(100, 200, 400);
  EXPECT_FLOAT_EQ(bar.progressBarImage->FillAmount(), 0.0f);
  EXPECT_EQ(PlayingSounds("StarProgressBar"), 0);

  // 250 of 400 is 62.5 percent, and the bar drops the half to show 0.62. The score passes 100 and
  // 200 in one call, so two stars light and two chimes start together.
  bar.UpdateProgressBar(250);
  EXPECT_FLOAT_EQ(bar.progressBarImage->FillAmount(), 0.62f);
  EXPECT_EQ(bar.scoreText->GetText(), "250");
  EXPECT_TRUE(bar.star1Image->IsOn() && bar.star2Image->IsOn());
  EXPECT_FALSE(bar.star3Image->IsOn());
  EXPECT_EQ(PlayingSounds("StarProgressBar"), 2);
  // No step has run since the update, so the trigger is still waiting on the animator.
  EXPECT_TRUE(bar.star1Image->Owner().GetComponent<engine::Animator>()->IsTriggerSet("Achieved"));

  bar.UpdateProgressBar(260);
  EXPECT_EQ(PlayingSounds("StarProgressBar"), 2) << "a star is reached once";
  // 900 is more than twice the three-star score; the fill stops at 1 and only the third star is
  // new.
  bar.UpdateProgressBar(900);
  EXPECT_FLOAT_EQ(bar.progressBarImage->FillAmount(), 1.0f);
  EXPECT_EQ(PlayingSounds("StarProgressBar"), 3);

  // Filling again starts a fresh level: the stars reached before must be cleared.
  bar.Fill(100, 200, 400);
  EXPECT_FALSE(bar.star1Achieved || bar.star1Image->IsOn());
}

TEST_F(WidgetsTest, AZeroThreeStarScoreShowsAFullBarInsteadOfDividingByZero) {
  ScoreWidget& bar = MakeScoreWidget();
  // With a three-star score of 0 the percentage would be 0 / 0, so progress is defined as 100
  // whatever the score.
  bar.Fill(0, 0, 0);
  EXPECT_EQ(bar.GetProgressValue(0), 100);
  bar.UpdateProgressBar(40);
  EXPECT_FLOAT_EQ(bar.progressBarImage->FillAmount(), 1.0f);
}

TEST_F(WidgetsTest, CollectableWidgetCountsUpToItsAmountAndTicksOnce) {
  CollectCollectablesGoal goal;
  goal.Amount = 3;
  std::vector<std::unique_ptr<LevelGoal>> goals;
  // The list owns its goals through unique_ptr, so it gets a clone and the local goal stays on the
  // stack.
  goals.push_back(goal.Clone());
  LevelGoalsWidget& bar = MakeGoalsWidget();
  bar.Initialize(goals, {});
  // An assertion rather than an expectation, because the next line indexes the list.
  ASSERT_EQ(bar.GoalWidgets().size(), 1u);
  const LevelGoalWidget& w = *bar.GoalWidgets()[0];
  EXPECT_EQ(TextOf(w), "0/3");
  for (const char* expected : {"1/3", "2/3"}) {
    EventManager::RaiseEvent(ZeriZediBubblesCollectedEvent(1));
    EXPECT_EQ(TextOf(w), expected);
    EXPECT_FALSE(w.TickShown());
  }
  EventManager::RaiseEvent(ZeriZediBubblesCollectedEvent(1));
  EXPECT_EQ(TextOf(w), "3/3");
  EXPECT_TRUE(w.TickShown());
  EXPECT_EQ(PlayingSounds("ReachedGoal"), 1);
  // A fourth event, one past the amount, must change neither the text nor the number of sounds.
  EventManager::RaiseEvent(ZeriZediBubblesCollectedEvent(1));
  EXPECT_EQ(TextOf(w), "3/3");
  EXPECT_EQ(PlayingSounds("ReachedGoal"), 1);
}

TEST_F(WidgetsTest, BubbleAndLeafWidgetsCountDownOnlyTheirOwnEventsAndResetSilencesThem) {
  CollectBubblesGoal red;
  red.Type = ColorBubbleType::Red;
  red.Amount = 5;
  CollectLeavesGoal leaves;
  leaves.Amount = 2;
  std::vector<std::unique_ptr<LevelGoal>> goals;
  goals.push_back(red.Clone());
  goals.push_back(leaves.Clone());
  LevelGoalsWidget& bar = MakeGoalsWidget();
  bar.Initialize(goals, {});
  ASSERT_EQ(bar.GoalWidgets().size(), 2u);
  // Widgets are expected in the order of the goals: red first, leaves second.
  const LevelGoalWidget& redWidget = *bar.GoalWidgets()[0];
  const LevelGoalWidget& leafWidget = *bar.GoalWidgets()[1];
  EXPECT_EQ(TextOf(redWidget), "5");
  // A blue bubble reaches the same event type as a red one, so the widget has to filter by colour.
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Blue, 1));
  EXPECT_EQ(TextOf(redWidget), "5");
  for (int i = 0; i < 5; ++i) EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Red, 1));
  EXPECT_EQ(TextOf(redWidget), "0");
  EXPECT_TRUE(redWidget.TickShown());
  // Three leaves against two needed would give -1; the count stops at 0 and the goal still counts
  // as reached.
  EventManager::RaiseEvent(LeavesCollectedEvent(3));
  EXPECT_EQ(TextOf(leafWidget), "0") << "never below zero";
  // One sound for the red goal and one for the leaves.
  EXPECT_EQ(PlayingSounds("ReachedGoal"), 2);

  // The count is compared with its earlier value, so other listeners to this event do not matter.
  // Just one widget here counts bubbles, hence the drop of one.
  const std::size_t listening = EventManager::ListenerCount<BubblesCollectedEvent>();
  bar.Reset();
  EXPECT_TRUE(bar.GoalWidgets().empty());
  EXPECT_EQ(EventManager::ListenerCount<BubblesCollectedEvent>(), listening - 1) << "gone from the bus at once";
  // The widget objects are looked for only after a step, whereas their listeners had to be gone
  // before it.
  engine.Step(0.01f);
  EXPECT_TRUE(GameObject::FindObjectsOfType<LevelGoalWidget>().empty());
}

TEST_F(WidgetsTest, AScoreTextShowsForASecondThenFadesForAFifthAndGoesBackToItsPool) {
  // The fixture has no tween system, and this test needs one for the fade.
  engine.AddSystem<engine::TweenSystem>();
  engine.BeginConstruction();
  auto& pool = GameObject::Create("ScoreTexts")->AddComponent<ObjectPool>();
  // With a single pooled object, an idle count of 1 at the end means that very object came back.
  pool.InitialSize = 1;
  pool.Template = {"ScoreText", [](GameObject& root) {
                     auto& text = root.AddComponent<ScoreText>();
                     text.scoreText = &GameObject::Create("Fill", &root)->AddComponent<engine::SpriteRenderer>();
                     text.scoreTextBorder =
                         &GameObject::Create("Outline", &root)->AddComponent<engine::SpriteRenderer>();
                   }};
  engine.EndConstruction();
  pool.Initialize();
  GameObject* object = pool.GetObject();
  object->GetComponent<ScoreText>()->Initialize(10);
  // Steps in hundredths of a second. Rounding matters: 1.15 * 100 comes out just below 115 in
  // double, and truncating it would lose a step.
  auto stepFor = [this](double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 100.0)); ++i) engine.Step(0.01f);
  };
  // 1.15 s lies inside the fade, which runs from 1.0 to 1.2 s; the further 0.1 s below ends at
  // 1.25 s, past it.
  stepFor(1.15);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_LT(object->GetComponent<ScoreText>()->scoreText->GetColor().a, 1.0f) << "fading after its second";
  stepFor(0.1);
  EXPECT_FALSE(object->ActiveSelf()) << "gone 1.2 s after it was placed";
  EXPECT_EQ(pool.IdleCount(), 1u);
}

}  // namespace

}  // namespace KorrinMirthbay::testing
