#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorClips.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Vector3 kRest{1.0f, 1.0f, 1.0f};

class AnimatorTest : public ::testing::Test {
protected:
  AnimatorTest() {
    animator.AddState({.Name = "Idle", .Loop = true});
    animator.AddState({.Name = "Blink", .Length = 0.2f, .Next = "Idle", .Apply = AnimatorClips::Squash(kRest, 0.3f)});
    animator.AddState({.Name = "Explode", .Length = 0.3f, .Apply = AnimatorClips::ScaleTo(kRest, {0.0f, 0.0f, 0.0f})});
    animator.AddTransition("Idle", "Blink", "Blink");
    animator.AddAnyStateTransition("Explode", "Explode");
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Vector3 Scale() const { return obj->GetTransform().LocalScale(); }

  Engine engine;
  GameObject* obj = GameObject::Create("bubble");
  Animator& animator = obj->AddComponent<Animator>();
};

TEST_F(AnimatorTest, TriggersMoveAlongTransitionsAndNextStatesFollow) {
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Idle"));

  animator.SetTrigger("Blink");
  Frames(6);
  EXPECT_TRUE(animator.IsInState("Blink"));
  EXPECT_FALSE(animator.IsTriggerSet("Blink"));  // used up by the transition
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);
  EXPECT_LT(Scale().y, 0.75f);
  Frames(6);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(Scale(), kRest);  // back at rest, exactly

  // From any state; a non-looping state without a next one holds its last pose.
  animator.SetTrigger("Explode");
  Frames(30);
  EXPECT_TRUE(animator.IsInState("Explode"));
  EXPECT_EQ(animator.NormalizedTime(), 1.0f);
  EXPECT_EQ(Scale(), (Vector3{0.0f, 0.0f, 0.0f}));

  // No transition from here on Blink: the trigger waits until it is used or reset.
  animator.SetTrigger("Blink");
  Frames(3);
  EXPECT_TRUE(animator.IsInState("Explode"));
  EXPECT_TRUE(animator.IsTriggerSet("Blink"));
  animator.ResetTrigger("Blink");
  EXPECT_FALSE(animator.IsTriggerSet("Blink"));
}

TEST_F(AnimatorTest, UnknownNamesAreWarnedAboutNotFatal) {
  CaptureSink log;
  animator.SetTrigger("Dance");
  animator.SetTrigger("Dance");
  animator.Play("Nowhere");
  Frames(2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_FALSE(animator.IsTriggerSet("Dance"));
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTime) {
  std::vector<std::pair<std::string, int>> fired;
  int frame = 0;
  animator.AddState({.Name = "Release", .Length = 0.5f});
  animator.AddEvent("Release", 0.0f, [&] { fired.emplace_back("start", frame); });
  animator.AddEvent("Release", 0.4f, [&] { fired.emplace_back("particles", frame); });
  animator.AddEndEvent("Release", [&] { fired.emplace_back("end", frame); });
  animator.Play("Release");
  for (frame = 1; frame <= 60; ++frame) engine.Step(kFrame);
  using Fired = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(fired, (Fired{{"start", 1}, {"particles", 12}, {"end", 30}}));

  // A looping state fires its events once per loop; one long frame catches up in order.
  fired.clear();
  animator.AddState({.Name = "Spin", .Length = 0.1f, .Loop = true});
  animator.AddEvent("Spin", 0.5f, [&] { fired.emplace_back("half", 0); });
  animator.AddEndEvent("Spin", [&] { fired.emplace_back("lap", 0); });
  animator.Play("Spin");
  engine.Step(0.26f);
  EXPECT_EQ(fired, (Fired{{"half", 0}, {"lap", 0}, {"half", 0}, {"lap", 0}, {"half", 0}}));
  EXPECT_NEAR(animator.NormalizedTime(), 2.6f, 1e-4f);
}

TEST_F(AnimatorTest, AnEventMaySwitchTheState) {
  int laterEvents = 0;
  animator.AddState({.Name = "Close", .Length = 0.2f});
  animator.AddEvent("Close", 0.25f, [&] { animator.Play("Explode"); });
  animator.AddEvent("Close", 0.5f, [&] { ++laterEvents; });
  animator.Play("Close");
  engine.Step(0.15f);  // both events are due in this frame; the first one leaves the state
  EXPECT_TRUE(animator.IsInState("Explode"));
  EXPECT_EQ(laterEvents, 0);
  Frames(30);
  EXPECT_EQ(laterEvents, 0);
}

TEST_F(AnimatorTest, TimePastTheEndCarriesIntoTheNextState) {
  animator.AddState({.Name = "Pop", .Length = 0.1f, .Next = "Settle"});
  animator.AddState({.Name = "Settle", .Length = 0.2f});
  animator.Play("Pop");
  engine.Step(0.15f);
  EXPECT_TRUE(animator.IsInState("Settle"));
  EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, ReactivationStartsOverAndAnInactiveAnimatorHoldsStill) {
  Frames(1);
  animator.SetTrigger("Blink");
  Frames(3);
  Vector3 midBlink = Scale();
  obj->SetActive(false);
  Frames(20);
  EXPECT_EQ(Scale(), midBlink);  // not stepped while inactive
  animator.SetTrigger("Blink");
  obj->SetActive(true);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FALSE(animator.IsTriggerSet("Blink"));
  Frames(5);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

}  // namespace

namespace {

TEST_F(AnimatorTest, AnAnimatorWithNothingToDoRestsUntilSomethingCouldChangeItsState) {
  Frames(1);
  // Idle loops without a pose or events: the animator leaves the frame's update list.
  EXPECT_EQ(engine.UpdateListSize(), 0u);
  Frames(44);
  EXPECT_NEAR(animator.NormalizedTime(), 0.75f, 1e-3f);  // the rested time still counts
  animator.SetTrigger("Blink");
  EXPECT_EQ(engine.UpdateListSize(), 1u);
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Blink"));
  Frames(12);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(Scale(), kRest);
  EXPECT_EQ(engine.UpdateListSize(), 0u);

  // An ended state that holds a pose keeps applying it; one marked still rests on it.
  animator.SetTrigger("Explode");
  Frames(30);
  EXPECT_EQ(engine.UpdateListSize(), 1u);
  animator.AddState({.Name = "Held", .Length = 0.1f, .Apply = AnimatorClips::ScaleTo(kRest, {2, 2, 2}), .Still = true});
  animator.Play("Held", 1.0f);
  Frames(1);
  EXPECT_EQ(engine.UpdateListSize(), 0u);
  EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
  // Reactivation starts over from the default state.
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(engine.UpdateListSize(), 1u);
}

}  // namespace
