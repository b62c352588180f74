/*
 * Checks the easing curves as plain functions, then steps an engine by set frame times to see
 * where tweens stand, when their callbacks run and how they end. A tween starts by itself when it
 * is created and finds the TweenSystem of the current engine, so the fixture registers one first;
 * one test leaves it out on purpose. Options and callbacks are chained onto the returned handle
 * before the next step. The last test plays the same moves twice, grouped and single, and compares
 * the results bit by bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/MoveGroupTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

// The real colour and fill holders fit the generic fades.
static_assert(ColorHolder<SpriteRenderer>);
// Checked by the compiler, so a class that stops fitting breaks the build here with a plain
// message instead of deep inside a fade template.
static_assert(ColorHolder<Image>);
static_assert(ColorHolder<Text>);
static_assert(FillHolder<Image>);

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A colour and fill holder of our own, so the fades are tested without any renderer.
class Swatch : public Component {
public:
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  float FillAmount() const { return fill; }
  void SetFillAmount(float value) { fill = value; }
  // The channels all differ and alpha starts at 1, so a fade that touched more than alpha, or
  // mixed channels up, would show in the comparison.
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  float fill = 0.0f;
};

class TweenTest : public ::testing::Test {
protected:
  TweenTest() { engine.AddSystem<TweenSystem>(); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  float X() const { return obj->GetTransform().Position().x; }

  Engine engine;
  GameObject* obj = GameObject::Create("obj");
};

// For values that several tweens add to, or that swing back to their start, where rounding rules
// out exact equality.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps) {
  // Walks the enum by number, which relies on Linear being first, InOutBounce last and the values
  // between them having no gaps. A curve added after InOutBounce would not be tested.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(ease));
    // The ends must be exact, not just close, since tweens are expected to land exactly on their
    // end value. Input outside 0 to 1 is clamped, also for curves that overshoot in between.
    EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
    EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
    // Close to the ends the formula itself must be close to 0 and 1, and it must not jump
    // anywhere in between (a wrong half of an InOut curve shows as a jump at 0.5).
    EXPECT_NEAR(ApplyEase(ease, 1e-4f), 0.0f, 0.02f);
    EXPECT_NEAR(ApplyEase(ease, 1.0f - 1e-4f), 1.0f, 0.02f);
    float previous = 0.0f;
    for (int k = 1; k <= 1000; ++k) {
      float value = ApplyEase(ease, k / 1000.0f);
      // Each step advances t by 0.001, so the limit still allows a slope of nearly 100. Steep
      // elastic curves pass, while a break between two halves of a curve does not.
      ASSERT_LT(std::fabs(value - previous), 0.1f) << "at t=" << k / 1000.0f;
      previous = value;
    }
  }
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked out from the formulas: InQuad is 0.5 * 0.5 = 0.25, and InOutQuad at a quarter is 2 *
  // 0.25 * 0.25 = 0.125. OutBounce at 0.5 lies in its second arc, 7.5625 * (0.5 - 1.5 / 2.75)^2 +
  // 0.75 = 0.765625. The InOut curves pass through 0.5 at the middle.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
  }
  // The overshooting curves do overshoot on the way.
  EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(ApplyEase(Ease::InBack, 0.3f), 0.0f);
}

TEST_F(TweenTest, MoveEndsExactlyOnItsLastFrameWithoutOvershooting) {
  int completions = 0;
  Tween tween = Tweens::DOMove(obj, {3.0f, 1.0f, 0.0f}, 0.15f).OnComplete([&] { ++completions; });
  float highest = 0.0f;
  // Eight frames are 0.133 s, so the move must still be under way. The highest x is kept because
  // an overshoot on the way could not be seen from the end value.
  for (int i = 0; i < 8; ++i) {
    engine.Step(kFrame);
    highest = std::max(highest, X());
  }
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_LT(X(), 3.0f);
  engine.Step(kFrame);  // 9 frames of 1/60 s make 0.15 s
  EXPECT_EQ(obj->GetTransform().Position(), (Vector3{3.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  // Frames after the end show that OnComplete is not repeated and that the finished tween has left
  // the system.
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_LE(highest, 3.0f);
  EXPECT_EQ(engine.GetSystem<TweenSystem>()->ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWaitsThenPlays) {
  Tween tween = Tweens::DOMoveX(obj, 1.0f, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
  // These six frames only use up the delay. The tween already counts as playing, but x does not
  // move until the next three frames take it to half.
  Frames(6);
  EXPECT_NEAR(X(), 0.0f, 1e-5f);
  EXPECT_TRUE(tween.IsPlaying());
  Frames(3);
  EXPECT_NEAR(X(), 0.5f, 1e-4f);
  Frames(3);
  EXPECT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    float endX;
  };
  // Relative 0 -> 1 over 0.1 s, so Incremental keeps adding.
  const Case cases[] = {{LoopType::Yoyo, 2, 0.0f}, {LoopType::Restart, 3, 1.0f}, {LoopType::Incremental, 3, 3.0f}};
  for (const Case& c : cases) {
    obj->GetTransform().SetPosition({});
    int steps = 0;
    Tween tween = Tweens::DOMoveRelative(obj, {1.0f, 0.0f, 0.0f}, 0.1f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; });
    // Rounded rather than cut off: the float quotient may fall just below a whole number such as
    // 18, and truncating it would drop the last frame.
    Frames(static_cast<int>(std::lround(0.1f * c.loops / kFrame)));
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_NEAR(X(), c.endX, 1e-5f);
    // The step callback also runs for the final loop, so the count equals the number of loops.
    EXPECT_EQ(steps, c.loops);
  }
}

TEST_F(TweenTest, EndlessYoyoKeepsSwingingUntilKilled) {
  Tween tween = Tweens::DOScale(obj, 2.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // 42 frames are 0.7 s. Odd loops go up and even ones down, so the seventh ends at 2, and 3
  // frames later the eighth is halfway down at 1.5.
  Frames(6 * 7);  // seven loops: at the top of a swing
  EXPECT_NEAR(obj->GetTransform().LocalScale().x, 2.0f, 1e-4f);
  Frames(3);
  EXPECT_NEAR(obj->GetTransform().LocalScale().x, 1.5f, 1e-4f);
  EXPECT_TRUE(tween.IsPlaying());
  // The current loop is the eighth, which runs downwards, so its end is the scale of 1 and not the
  // tween's target of 2.
  tween.Kill(true);  // completing an endless tween ends its current loop
  EXPECT_NEAR(obj->GetTransform().LocalScale().x, 1.0f, 1e-5f);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, RelativeMovesOnOneObjectAddUp) {
  // The moves overlap in time, which works only if each one adds its own change instead of writing
  // a whole position. In x that gives 1 + 1 - 0.5 = 1.5 and in y 1 + 2 + 0.5 = 3.5; the punch and
  // the shake must add nothing in the end.
  obj->GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
  Tweens::DOMoveRelative(obj, {1.0f, 0.0f, 0.0f}, 0.2f).SetEase(Ease::OutQuad);
  Tweens::DOMoveRelative(obj, {0.0f, 2.0f, 0.0f}, 0.3f).SetEase(Ease::InCubic);
  Tweens::DOMoveRelative(obj, {-0.5f, 0.5f, 0.0f}, 0.1f).SetDelay(0.05f);
  Tweens::DOPunchPosition(obj, {0.3f, 0.3f, 0.0f}, 0.25f);
  Tweens::DOShakePosition(obj, 0.2f, 0.4f);
  // 0.333 s: the moves and the punch are over, the longest of them after 0.3 s, and only the 0.4 s
  // shake still holds the object off its final place.
  Frames(20);
  EXPECT_NE(obj->GetTransform().Position(), (Vector3{1.5f, 3.5f, 0.0f}));  // still on the way
  Frames(20);
  ExpectNear(obj->GetTransform().Position(), {1.5f, 3.5f, 0.0f});
}

TEST_F(TweenTest, PunchScaleSwingsAndSettlesOnTheStartScale) {
  // A start scale other than 1 shows that the punch works around the current scale. The punch has
  // no z part, so z has to stay at 1.
  obj->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  Tweens::DOPunchScale(obj, {0.5f, 0.5f, 0.0f}, 0.3f, 4);
  float largest = 0.0f;
  float smallest = 10.0f;
  for (int i = 0; i < 18; ++i) {
    engine.Step(kFrame);
    largest = std::max(largest, obj->GetTransform().LocalScale().x);
    smallest = std::min(smallest, obj->GetTransform().LocalScale().x);
  }
  // The limits are looser than the punch of 0.5 because the swing dies down and frames need not
  // hit its peaks. Both sides are checked, since a punch must also swing below the start.
  EXPECT_GT(largest, 2.2f);
  EXPECT_LT(smallest, 1.95f);
  ExpectNear(obj->GetTransform().LocalScale(), {2.0f, 2.0f, 1.0f});
}

TEST_F(TweenTest, PathPassesThroughItsThreePointsSmoothly) {
  const Vector3 start{0.0f, 0.0f, 0.0f};
  const Vector3 middle{-1.5f, -0.5f, 0.0f};
  const Vector3 end{2.0f, 0.0f, 0.0f};
  // The start may be given as the first point or left out: the same path either way.
  for (const std::vector<Vector3>& points :
       {std::vector<Vector3>{start, middle, end}, std::vector<Vector3>{middle, end}}) {
    // The second pass needs the same start again, as the first one left the object at the end
    // point.
    obj->GetTransform().SetPosition(start);
    Tween tween = Tweens::DOPath(obj, points, 0.2f).SetEase(Ease::Linear);
    // 2000 tiny frames sample the curve densely enough for the nearest sample to stand in for its
    // distance to the middle point.
    const float dt = 0.2f / 2000.0f;
    float closestToMiddle = 100.0f;
    float longestStep = 0.0f;
    Vector3 previous = start;
    for (int i = 0; i < 2000; ++i) {
      engine.Step(dt);
      Vector3 p = obj->GetTransform().Position();
      closestToMiddle = std::min(closestToMiddle, Vector3::Distance(p, middle));
      longestStep = std::max(longestStep, Vector3::Distance(p, previous));
      previous = p;
    }
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(obj->GetTransform().Position(), end);
    EXPECT_LT(closestToMiddle, 0.01f);
    // Even speed: no frame moves much more than the average share of the curve.
    EXPECT_LT(longestStep, 3.0f * 7.0f / 2000.0f);
  }
}

TEST_F(TweenTest, FadesAndFillsOfAnyHolder) {
  Swatch& swatch = obj->AddComponent<Swatch>();
  Tweens::DOFade(swatch, 0.0f, 0.25f).SetDelay(0.4f);
  Tweens::DOFillAmount(swatch, 1.0f, 0.1f);
  // After 0.1 s the fill is done while the fade is still in its delay, so alpha must be untouched.
  Frames(6);
  EXPECT_EQ(swatch.fill, 1.0f);
  EXPECT_EQ(swatch.color.a, 1.0f);
  Frames(33);                                                // 0.65 s in all
  EXPECT_EQ(swatch.color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));  // only alpha moved

  Tweens::DOColor(swatch, Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.1f);
  float seen = 0.0f;
  // Has no object to act on: the values go to the function, and the last one passed must be
  // exactly 4.
  Tweens::Virtual(2.0f, 4.0f, 0.1f, [&](float v) { seen = v; });
  Frames(6);
  EXPECT_EQ(swatch.color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(seen, 4.0f);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  Tweens::DelayedCall(0.1f, [&] { ++calls; });
  Frames(5);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatObject) {
  GameObject* other = GameObject::Create("other");
  int completions = 0;
  Tweens::DOMoveX(obj, 1.0f, 0.2f).SetEase(Ease::Linear);
  Tweens::DOScale(obj, 3.0f, 0.2f).OnComplete([&] { ++completions; });
  Tween otherMove = Tweens::DOMoveX(other, 1.0f, 0.2f);
  Frames(6);
  float stoppedAt = X();
  EXPECT_TRUE(Tweens::IsTweening(obj));

  // Both tweens of obj are stopped where they stand, without OnComplete, and the return value says
  // how many there were.
  EXPECT_EQ(Tweens::KillTweensOf(obj), 2);
  // Together with the first 6 frames this is 0.3 s, enough for the other object's 0.2 s move to
  // finish undisturbed.
  Frames(12);
  EXPECT_EQ(X(), stoppedAt);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(Tweens::IsTweening(obj));
  EXPECT_TRUE(otherMove.IsComplete());

  // Completing jumps to the end and runs OnComplete.
  Tweens::DOScale(obj, 3.0f, 0.2f).OnComplete([&] { ++completions; });
  Frames(1);
  EXPECT_EQ(Tweens::KillTweensOf(obj, true), 1);
  EXPECT_EQ(obj->GetTransform().LocalScale().x, 3.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillingFromInsideItsOwnCallbacks) {
  int kills = 0;
  int completions = 0;
  // Declared first so that the lambda can capture the handle by reference; it is assigned before
  // any step can run the callback.
  Tween plain;
  // x grows by about 0.033 a frame, so the kill comes around the third or fourth frame, well under
  // the 0.2 checked below.
  plain = Tweens::DOMoveX(obj, 1.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
    if (X() > 0.1f) plain.Kill();
  });
  plain.OnKill([&] { ++kills; });
  Frames(30);
  EXPECT_FALSE(plain.IsActive());
  EXPECT_FALSE(plain.IsComplete());
  EXPECT_LT(X(), 0.2f);
  EXPECT_EQ(kills, 1);

  Tween completing;
  completing =
      Tweens::DOMoveY(obj, 2.0f, 0.5f).OnUpdate([&] { completing.Kill(true); }).OnComplete([&] { ++completions; });
  Frames(1);
  EXPECT_EQ(obj->GetTransform().Position().y, 2.0f);
  EXPECT_TRUE(completing.IsComplete());
  Frames(5);
  EXPECT_EQ(completions, 1);

  // Killing everything from a callback, while the system steps the others.
  Tweens::DOMoveX(obj, 5.0f, 0.5f).OnUpdate([&] { engine.GetSystem<TweenSystem>()->KillAll(); });
  // Created after the tween that calls KillAll, so it is still waiting for its turn in the frame
  // when everything is killed.
  Tween second = Tweens::DOScale(obj, 5.0f, 0.5f);
  Frames(3);
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(engine.GetSystem<TweenSystem>()->ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsWithoutCallbacks) {
  int updates = 0;
  int ends = 0;
  // OnComplete and OnKill share one counter, as neither may run for a target that is gone.
  Tween tween =
      Tweens::DOMoveX(obj, 1.0f, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++ends; }).OnKill([&] { ++ends; });
  Frames(3);
  GameObject::Destroy(obj);
  Frames(1);  // the object is torn down at the end of this frame
  // Read only after the frame of the destroy, because the object lives until the end of that frame
  // and the tween may still update in it.
  int updatesBeforeTeardown = updates;
  Frames(40);
  EXPECT_EQ(updates, updatesBeforeTeardown);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsComplete());
  // Tells this ending apart from a plain Kill, which leaves the handle just as inactive and
  // incomplete.
  EXPECT_EQ(tween.Core()->TargetLost(), true);
}

TEST_F(TweenTest, TargetDestroyedByItsOwnCallbackStops) {
  Swatch& swatch = obj->AddComponent<Swatch>();
  int updates = 0;
  Tween fade = Tweens::DOFade(swatch, 0.0f, 0.5f).OnUpdate([&] {
    // The second update destroys the target and the object goes at the end of that frame, so a
    // third update would mean the tween outlived it.
    if (++updates == 2) GameObject::Destroy(obj);
  });
  Frames(20);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, CallbackExceptionsAreLoggedAndTheFrameGoesOn) {
  CaptureSink log;
  // With no delay the call is due on the first step. The id has to appear in the log so that the
  // failing tween can be found.
  Tweens::DelayedCall(0.0f, [] { throw std::runtime_error("boom"); }).SetId("explosive");
  // Queued behind the throwing call, so it completes only if the exception does not cut the
  // stepping of the others short.
  Tween next = Tweens::DOMoveX(obj, 1.0f, 0.05f);
  Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "explosive"));
  EXPECT_TRUE(next.IsComplete());
}

TEST(TweenWithoutSystemTest, MisuseIsReportedNotFatal) {
  CaptureSink log;
  Engine engine;
  Tween tween = Tweens::DOMoveX(GameObject::Create("a"), 1.0f, 0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no TweenSystem"));
  // A null target yields an empty handle, and the setters chained onto it must cope with that, as
  // must Kill below.
  Tween empty = Tweens::DOMove(nullptr, {}, 0.1f).SetEase(Ease::Linear).OnComplete([] {});
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.IsActive());
  empty.Kill(true);
  engine.Step(0.2f);
  // One error is there already for the missing system. The whole chain on the empty handle, the
  // Kill and the step may add just one more.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace

// A group move puts every object on exactly the floats its own DOMove would, frame by frame
// (uneven frames, one object destroyed on the way, one moved by another tween meanwhile), and
// counts as one active tween until its end.
TEST(MoveGroupTweenTest, ObjectsLandOnTheSameFloatsAsWithATweenEach) {
  // Values such as 0.1 and -1.7 have no exact binary form, so arithmetic done in another order
  // would show in the last bits.
  const std::vector<Vector3> starts = {
      {0.1f, 0.3f, 0.0f}, {-1.7f, 2.9f, 0.5f}, {3.3f, -0.7f, 0.0f}, {0.0f, 0.0f, 0.0f}};
  // The sums run 0.013, 0.034, 0.0507, 0.0817, 0.0987, 0.1077 and on, so the 0.1 s moves end on
  // the sixth frame, and no frame falls exactly on their end.
  const std::vector<float> dts = {0.013f, 0.021f, 0.0167f, 0.031f, 0.017f, 0.009f, 0.04f, 0.0167f};
  // Each frame: the objects left (the destroyed one skipped), then whether a tween is active.
  auto play = [&](bool grouped) {
    // Each run gets an engine of its own, so nothing from the first can reach the second.
    Engine engine;
    engine.AddSystem<TweenSystem>();
    std::vector<GameObject*> objects;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      objects.push_back(GameObject::Create("o" + std::to_string(i)));
      objects.back()->GetTransform().SetPosition(starts[i]);
    }
    // An older tween on object 2 runs before the moves in both runs.
    Tweens::DOMoveRelative(objects[2], {0.25f, 0.5f, 0.0f}, 0.05f);
    auto group = std::make_shared<MoveGroupTween>(0.1f);
    // Started while still empty and filled below, before the first step. This gives it the same
    // place in the order as the single moves: behind the older tween on object 2.
    if (grouped) Tweens::Start(group);
    for (GameObject* o : objects) {
      const Vector3 end = o->GetTransform().Position() + Vector3{0.0f, -0.61f, 0.0f};
      if (grouped) {
        group->Add(*o, end);
      } else {
        Tweens::DOMove(o, end, 0.1f);
      }
    }
    std::vector<std::vector<Vector3>> frames;
    for (std::size_t f = 0; f < dts.size(); ++f) {
      // Destroyed partway through its move. The group has to drop this object and carry the others
      // on.
      if (f == 3) GameObject::Destroy(objects[1]);
      engine.Step(dts[f]);
      std::vector<Vector3> at;
      for (std::size_t i = 0; i < objects.size(); ++i) {
        // Object 1 is left out of every frame, not only those after its end, so its dead pointer
        // is never read and all rows have the same length.
        if (i != 1) at.push_back(objects[i]->GetTransform().Position());
      }
      // The active flag is packed into a vector so that the bitwise comparison below covers it
      // along with the positions.
      at.push_back({engine.GetSystem<TweenSystem>()->ActiveCount() > 0 ? 1.0f : 0.0f, 0.0f, 0.0f});
      frames.push_back(at);
    }
    return frames;
  };
  const auto single = play(false);
  const auto grouped = play(true);
  // Stops the test here if the lengths differ, since the loops index both results by the size of
  // the first.
  ASSERT_EQ(single.size(), grouped.size());
  for (std::size_t f = 0; f < single.size(); ++f) {
    for (std::size_t i = 0; i < single[f].size(); ++i) {
      // Bit for bit: the same arithmetic, not merely close.
      EXPECT_EQ(std::memcmp(&single[f][i], &grouped[f][i], sizeof(Vector3)), 0) << "frame " << f << " value " << i;
    }
  }
  // The last entry of a row is the active flag. By this frame, at 0.0507 s, the older 0.05 s tween
  // is over, so the group alone keeps the count above zero.
  EXPECT_EQ(grouped[2].back().x, 1.0f);      // still moving after 0.05 s
  EXPECT_EQ(grouped.back().back().x, 0.0f);  // over after 0.1 s
  // Object 0 lands on the very float computed as its end, with no rounding left over from the
  // steps between.
  EXPECT_EQ(grouped.back()[0].y, 0.3f - 0.61f);
}
