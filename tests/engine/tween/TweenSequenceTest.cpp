/*
 * Builds timelines out of tweens, gaps and callbacks, steps the engine by set frame times and
 * compares values, callback order and handle state at known moments. The fixture registers the
 * TweenSystem before a test body makes its first tween. A sequence is put together by chaining
 * calls before the next step, since one that already plays refuses new items. Linear easing is set
 * wherever a value is checked midway, so that the expected number can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// At this step 0.05 s is 3 frames, 0.1 s is 6, 0.15 s is 9 and 0.2 s is 12; the frame counts in
// the tests follow from that.
constexpr float kFrame = 1.0f / 60.0f;

class TweenSequenceTest : public ::testing::Test {
protected:
  TweenSequenceTest() { engine.AddSystem<TweenSystem>(); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Vector3 Position() const { return obj->GetTransform().Position(); }

  // There by d in 0.15 s, back by -d in 0.2 s, both linear and relative.
  Sequence ThereAndBack(Vector3 d) {
    return Sequence::Create()
        .Append(Tweens::DOMoveRelative(obj, d, 0.15f).SetEase(Ease::Linear))
        .Append(Tweens::DOMoveRelative(obj, -d, 0.2f).SetEase(Ease::Linear));
  }

  // Has to stay above obj, whose initialiser creates the object while this engine exists.
  Engine engine;
  GameObject* obj = GameObject::Create("obj");
};

TEST_F(TweenSequenceTest, ThereAndBackEndsWhereItStartedExactlyOnTime) {
  struct Case {
    float dt;
    int frames;  // 0.35 s rounded up to whole frames
  };
  // 0.35 s is 10.5 frames at 1/30 and 50.4 at 1/144, hence 11 and 51. At 1/60 and 0.05 s it is a
  // whole number of frames, 21 and 7, so there a rounding error in the summed time must not cost
  // an extra frame.
  for (const Case& c : {Case{1.0f / 60.0f, 21}, Case{1.0f / 30.0f, 11}, Case{1.0f / 144.0f, 51}, Case{0.05f, 7}}) {
    SCOPED_TRACE(c.dt);
    obj->GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
    int done = 0;
    Sequence seq = ThereAndBack({0.05f, -0.025f, 0.0f});
    seq.OnComplete([&] { ++done; });
    // Stopping one frame short catches a sequence that ends early; the single frame after it
    // catches one that ends late.
    Frames(c.frames - 1, c.dt);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(seq.IsPlaying());
    Frames(1, c.dt);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(Position().x, 2.0f, 1e-6f);
    EXPECT_NEAR(Position().y, 3.0f, 1e-6f);
    EXPECT_NEAR(seq.Duration(), 0.35f, 1e-6f);
  }
}

TEST_F(TweenSequenceTest, AbsoluteMovesStartFromWhereThePreviousItemLeftOff) {
  // Both moves are created while x is 0, yet the second must run from 1 to 0. That works only if
  // an item reads its start value when its turn comes; read at creation, it would go from 0 to 0.
  Sequence seq = Sequence::Create()
                     .Append(Tweens::DOMoveX(obj, 1.0f, 0.15f).SetEase(Ease::Linear))
                     .Append(Tweens::DOMoveX(obj, 0.0f, 0.2f).SetEase(Ease::Linear));
  Frames(9);
  EXPECT_EQ(Position().x, 1.0f);
  Frames(6);  // 0.1 s into the way back: half of it
  EXPECT_NEAR(Position().x, 0.5f, 1e-4f);
  Frames(6);
  EXPECT_EQ(Position().x, 0.0f);
  EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenSequenceTest, LeftoverTimeCarriesIntoTheNextItem) {
  Sequence::Create()
      .Append(Tweens::DOMoveX(obj, 1.0f, 0.1f).SetEase(Ease::Linear))
      .Append(Tweens::DOMoveY(obj, 2.0f, 0.2f).SetEase(Ease::Linear));
  // The first 0.1 s completes the x move and the remaining 0.15 s goes to the y move: 0.15 / 0.2
  // of 2 is 1.5.
  engine.Step(0.25f);
  EXPECT_EQ(Position().x, 1.0f);
  EXPECT_NEAR(Position().y, 1.5f, 1e-5f);
}

TEST_F(TweenSequenceTest, JoinRunsAlongsideThePreviousItem) {
  std::vector<std::string> events;
  Sequence seq =
      Sequence::Create()
          .Append(Tweens::DOMoveX(obj, 1.0f, 0.2f).SetEase(Ease::Linear))
          .Join(Tweens::DOScale(obj, 2.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("scaled"); }))
          .AppendCallback([&] { events.push_back("after"); });
  // The joined scale starts together with the move, so the length is that of the longer branch,
  // 0.2 s, not the sum of 0.3 s.
  EXPECT_NEAR(seq.Duration(), 0.2f, 1e-6f);
  // At 0.05 s the move is a quarter through, x = 0.25, and the scale is halfway from 1 to 2.
  Frames(3);
  EXPECT_NEAR(Position().x, 0.25f, 1e-4f);
  EXPECT_NEAR(obj->GetTransform().LocalScale().x, 1.5f, 1e-4f);
  Frames(3);
  EXPECT_EQ(events, std::vector<std::string>{"scaled"});
  Frames(5);
  EXPECT_EQ(events.size(), 1u);  // the shorter branch ended, the longer one still runs
  // The 12th frame reaches 0.2 s, the end of the longer branch, which is where the appended
  // callback sits.
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"scaled", "after"}));
  EXPECT_EQ(Position().x, 1.0f);
}

TEST_F(TweenSequenceTest, CallbacksRunOnceAtTheirTimeInTimelineOrder) {
  std::vector<std::pair<std::string, int>> fired;
  int frame = 0;
  // The name is captured by value because the parameter is gone once mark returns. The frame is
  // captured by reference, so each entry records the frame on which it fired, not the one on which
  // it was made.
  auto mark = [&](std::string name) { return [&fired, &frame, name] { fired.emplace_back(name, frame); }; };
  Sequence::Create()
      .AppendCallback(mark("first"))
      .AppendInterval(0.1f)
      .AppendCallback(mark("a"))
      .AppendInterval(0.1f)
      .AppendCallback(mark("c"))
      .InsertCallback(0.05f, mark("b"))
      .PrependInterval(0.0f);
  // The captured counter is itself the loop variable and is set before each step. The times 0,
  // 0.05, 0.1 and 0.2 s therefore show as frames 1, 3, 6 and 12; the zero-length prepend shifts
  // nothing.
  for (frame = 1; frame <= 20; ++frame) engine.Step(kFrame);
  using Fired = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(fired, (Fired{{"first", 1}, {"b", 3}, {"a", 6}, {"c", 12}}));

  // One long frame runs them all once, still in timeline order.
  fired.clear();
  Sequence::Create()
      .AppendInterval(0.1f)
      .AppendCallback(mark("a"))
      .InsertCallback(0.05f, mark("b"))
      .AppendCallback(mark("c"));
  // The whole timeline lasts 0.1 s, so the first step passes its end and the second one shows that
  // nothing fires again. "a" and "c" share the time 0.1 s and keep the order in which they were
  // added.
  engine.Step(1.0f);
  engine.Step(1.0f);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0].first, "b");
  EXPECT_EQ(fired[1].first, "a");
  EXPECT_EQ(fired[2].first, "c");
}

TEST_F(TweenSequenceTest, FinishedItemsLeaveTheirValueToOtherTweens) {
  Sequence seq = Sequence::Create().Append(Tweens::DOScale(obj, 2.0f, 0.1f)).AppendInterval(0.5f);
  Frames(6);
  EXPECT_EQ(obj->GetTransform().LocalScale().x, 2.0f);
  // The sequence goes on through its interval while this tween scales back to 1. If the finished
  // item still wrote its end value each frame, the scale would be pulled back to 2.
  Tweens::DOScale(obj, 1.0f, 0.1f);
  Frames(6);
  EXPECT_EQ(obj->GetTransform().LocalScale().x, 1.0f);
  EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(TweenSequenceTest, PrependAndInsertPlaceItemsOnTheTimeline) {
  Sequence seq = Sequence::Create()
                     .Append(Tweens::DOMoveX(obj, 1.0f, 0.1f).SetEase(Ease::Linear))
                     .Prepend(Tweens::DOMoveY(obj, 1.0f, 0.1f).SetEase(Ease::Linear))
                     .Insert(0.05f, Tweens::DOScale(obj, 2.0f, 0.1f).SetEase(Ease::Linear));
  // Prepending pushes the x move to 0.1-0.2 s. The scale inserted at 0.05 s runs until 0.15 s,
  // inside the timeline, so the length stays 0.2 s.
  EXPECT_NEAR(seq.Duration(), 0.2f, 1e-6f);
  // 0.1 s is the seam: y is done, x is about to start and the scale is halfway.
  Frames(6);
  EXPECT_EQ(Position().y, 1.0f);
  EXPECT_NEAR(Position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(obj->GetTransform().LocalScale().x, 1.5f, 1e-4f);
  Frames(6);
  EXPECT_EQ(Position().x, 1.0f);
}

TEST_F(TweenSequenceTest, LoopsReplayTheTimeline) {
  int calls = 0;
  Sequence restart = ThereAndBack({1.0f, 0.0f, 0.0f}).AppendCallback([&] { ++calls; }).SetLoops(3);
  // Three loops of 0.35 s are 1.05 s, or 63 frames. The callback at the end of the timeline runs
  // in each loop, the last one included.
  Frames(63);
  EXPECT_TRUE(restart.IsComplete());
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(Position().x, 0.0f, 1e-5f);

  // Yoyo plays the whole timeline backwards: out along x then y, home along y then x.
  obj->GetTransform().SetPosition({});
  Sequence yoyo = Sequence::Create()
                      .Append(Tweens::DOMoveX(obj, 1.0f, 0.1f).SetEase(Ease::Linear))
                      .Append(Tweens::DOMoveY(obj, 1.0f, 0.1f).SetEase(Ease::Linear))
                      .SetLoops(2, LoopType::Yoyo);
  // One pass takes 0.2 s, so 0.25 s is a quarter into the backward pass: y is half undone and x
  // has not begun to return.
  Frames(15);  // 0.05 s into the way back
  EXPECT_EQ(Position().x, 1.0f);
  EXPECT_NEAR(Position().y, 0.5f, 1e-4f);
  Frames(9);
  EXPECT_TRUE(yoyo.IsComplete());
  EXPECT_EQ(Position(), (Vector3{0.0f, 0.0f, 0.0f}));
}

TEST_F(TweenSequenceTest, KillingItemsTheSequenceAndByTarget) {
  GameObject* other = GameObject::Create("other");
  int after = 0;
  Sequence seq = Sequence::Create()
                     .Append(Tweens::DOMoveX(obj, 1.0f, 0.1f))
                     .Join(Tweens::DOMoveX(other, 1.0f, 0.1f).SetEase(Ease::Linear))
                     .AppendCallback([&] { ++after; });
  Frames(2);
  // Only the item of obj stops; the sequence, the other item and the callback go on.
  EXPECT_EQ(Tweens::KillTweensOf(obj), 1);
  float stoppedAt = Position().x;
  Frames(10);
  EXPECT_EQ(Position().x, stoppedAt);
  EXPECT_EQ(other->GetTransform().Position().x, 1.0f);
  EXPECT_EQ(after, 1);

  // A callback that kills its own sequence: nothing after it runs.
  int later = 0;
  // Declared before it is assigned so that the callback can capture it by reference. Callbacks run
  // only during a step, and by then the handle is filled in.
  Sequence self;
  self = Sequence::Create().AppendCallback([&] { self.Kill(); }).AppendInterval(0.05f).AppendCallback([&] { ++later; });
  Frames(10);
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(self.IsActive());

  // Completing from a callback runs the rest at once, each callback once.
  int rest = 0;
  Sequence completing;
  completing = Sequence::Create()
                   .AppendCallback([&] { completing.Complete(); })
                   .Append(Tweens::DOMoveY(obj, 4.0f, 1.0f))
                   .AppendCallback([&] { ++rest; });
  // The move would take 1 s by itself; completing from the first callback brings it to 4 and runs
  // the last callback within this one frame.
  Frames(1);
  EXPECT_EQ(Position().y, 4.0f);
  EXPECT_EQ(rest, 1);
  Frames(5);
  EXPECT_EQ(rest, 1);
}

TEST_F(TweenSequenceTest, TargetDestroyedByTheSequenceStopsIt) {
  // Pooled pieces are deactivated, not destroyed; a destroyed one ends everything that
  // follows in its sequence, since those steps are about that object.
  int after = 0;
  int ended = 0;
  // One counter serves OnComplete and OnKill, because losing the target must trigger neither of
  // them. The move would begin at 0.05 s, after the object is gone, and that ends the timeline
  // before its last callback.
  Sequence seq = Sequence::Create()
                     .AppendCallback([&] { GameObject::Destroy(obj); })
                     .AppendInterval(0.05f)
                     .Append(Tweens::DOMoveX(obj, 1.0f, 0.1f))
                     .AppendCallback([&] { ++after; })
                     .OnComplete([&] { ++ended; })
                     .OnKill([&] { ++ended; });
  Frames(30);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(seq.IsActive());

  // A sequence linked to an object stops when the object goes, items or not.
  GameObject* owner = GameObject::Create("owner");
  int linked = 0;
  // This sequence has no tween from which a target could be known, so SetTarget is what ties it to
  // the owner. Its callback is due on frame 6, and the owner goes after frame 2.
  Sequence::Create().AppendInterval(0.1f).AppendCallback([&] { ++linked; }).SetTarget(owner);
  Frames(2);
  GameObject::Destroy(owner);
  Frames(10);
  EXPECT_EQ(linked, 0);
}

TEST_F(TweenSequenceTest, RefusesItemsThatAlreadyPlay) {
  CaptureSink log;
  Tween playing = Tweens::DOMoveX(obj, 1.0f, 0.5f);
  Sequence late = Sequence::Create().AppendInterval(0.5f);
  // This step sets both the tween and the sequence playing; without it the two refusals below
  // would not be provoked.
  engine.Step(kFrame);
  Sequence seq = Sequence::Create().Append(playing);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already playing on its own"));
  late.AppendInterval(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the sequence is already playing"));
  Tween inner = Tweens::DOMoveY(obj, 1.0f, 0.1f);
  // The refused tween has not spoilt seq, which still accepts this one. No step comes in between,
  // so the next refusal is about belonging to a sequence and not about playing.
  seq.Append(inner);
  Sequence::Create().Append(inner);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already in a sequence"));
  // A default-constructed handle has no sequence behind it, and appending to it must end in a log
  // entry.
  Sequence().Append(Tweens::DOMoveY(obj, 1.0f, 0.1f));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the sequence is empty"));
  EXPECT_NEAR(late.Duration(), 0.5f, 1e-6f);  // refused items change nothing
  EXPECT_TRUE(playing.IsPlaying());
}

}  // namespace
