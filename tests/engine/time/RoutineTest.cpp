/*
 * Runs coroutines on a live engine, stepping it with chosen frame times and checking on which
 * frame each one resumes, ends or is refused. The fixture holds one object with an empty component
 * that starts the routines, and after that time moves only when a test steps it. Routines report
 * through pointers to locals of the test, so those locals must outlive the steps. The last test
 * leaves the engine out and drives a Clock by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineFixture : public ::testing::Test {
protected:
  // Declared ahead of the object because members initialise in this order: the engine has to exist
  // before Create and AddComponent run.
  Engine engine;
  GameObject* object = GameObject::Create("host");
  Host& host = object->AddComponent<Host>();
  void StepFrames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
};

Routine WaitThenMark(double seconds, std::int64_t* frame) {
  co_await WaitForSeconds(seconds);
  *frame = Time::FrameCount();
}

TEST_F(RoutineFixture, WaitForSecondsResumesOnTheFrameThatCrossesIt) {
  std::int64_t frame = -1;
  host.StartCoroutine(WaitThenMark(0.5, &frame));
  // 29 frames come to about 0.483 s, just short of the wait; the 30th reaches 0.5 s.
  StepFrames(29);
  EXPECT_EQ(frame, -1);
  StepFrames(1);
  EXPECT_EQ(frame, 30);
}

TEST_F(RoutineFixture, StepsOfTenthsDoNotDrift) {
  std::vector<double> times;
  // The vector comes in as a parameter, not a capture: parameters are copied into the coroutine's
  // own frame, while captures stay in the lambda object.
  auto routine = [](std::vector<double>* out) -> Routine {
    for (int i = 0; i < 5; ++i) {
      out->push_back(Time::Now());
      co_await WaitForSeconds(0.1f);
    }
  };
  host.StartCoroutine(routine(&times));
  // Four frames give five entries because the first is pushed at time 0, inside StartCoroutine. A
  // wait that slipped by a rounding error would end a frame late and leave fewer.
  StepFrames(4, 0.1f);
  ASSERT_EQ(times.size(), 5u);
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.1 * static_cast<double>(i), 1e-6);
}

TEST_F(RoutineFixture, NextFrameEndOfFrameAndWaitUntil) {
  std::vector<std::string> log;
  bool flag = false;
  auto routine = [](std::vector<std::string>* out, bool* f) -> Routine {
    out->push_back("start");
    co_await NextFrame();
    out->push_back("next");
    co_await EndOfFrame();
    out->push_back("end");
    co_await WaitUntil([f] { return *f; });
    out->push_back("until");
  };
  host.StartCoroutine(routine(&log, &flag));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  // One step covers both waits: NextFrame resumes during the frame and EndOfFrame at the close of
  // the same one.
  StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "next", "end"}));
  StepFrames(3);
  EXPECT_EQ(log.size(), 3u);
  flag = true;
  StepFrames(1);
  EXPECT_EQ(log.back(), "until");
}

TEST_F(RoutineFixture, NestedRoutinesRunToTheirEndFirst) {
  std::vector<std::string> log;
  auto inner = [](std::vector<std::string>* out) -> Routine {
    out->push_back("inner");
    co_await WaitForSeconds(0.2);
    out->push_back("inner done");
  };
  auto outer = [inner](std::vector<std::string>* out) -> Routine {
    co_await inner(out);
    out->push_back("outer");
  };
  host.StartCoroutine(outer(&log));
  StepFrames(1, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  // The inner wait ends at 0.2 s, and the outer routine goes on in that same step rather than one
  // frame later.
  StepFrames(1, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer"}));
}

TEST_F(RoutineFixture, RoutinesEndWithTheirObjectButInvokesSurviveDeactivation) {
  int resumed = 0;
  int invoked = 0;
  auto forever = [](int* count) -> Routine {
    for (;;) {
      co_await NextFrame();
      ++*count;
    }
  };
  host.StartCoroutine(forever(&resumed));
  host.Invoke([&invoked] { ++invoked; }, 0.05);
  StepFrames(1, 0.02f);
  EXPECT_EQ(resumed, 1);
  object->SetActive(false);
  // The invoke is due at 0.05 s, so it fires on the step to 0.06 s, when the object is already
  // inactive.
  StepFrames(3, 0.02f);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(invoked, 1);
  object->SetActive(true);
  // Reactivating does not revive the first routine; if it did, both would count and the total
  // below would pass 2.
  host.StartCoroutine(forever(&resumed));
  GameObject::Destroy(object);
  StepFrames(2, 0.02f);
  EXPECT_EQ(resumed, 2);  // the frame of the destroy still ran; then it ended
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefused) {
  CaptureSink capture;
  object->SetActive(false);
  int count = 0;
  auto r = [](int* c) -> Routine {
    ++*c;
    co_return;
  };
  // Zero is the id of a routine that was not started. Calling r only creates the Routine; its body
  // has not run, so count stays 0.
  EXPECT_EQ(host.StartCoroutine(r(&count)), 0u);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(RoutineFixture, ARoutineThatThrowsIsLoggedAndEnded) {
  CaptureSink capture;
  auto r = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("no such sound");
  };
  host.StartCoroutine(r());
  StepFrames(2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no such sound"));
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, ARoutineMayDestroyItsOwnObject) {
  auto r = [](GameObject* self) -> Routine {
    co_await WaitForSeconds(0.1);
    GameObject::Destroy(self);
    co_await NextFrame();
  };
  host.StartCoroutine(r(object));
  // The first step ends the wait and destroys the object, which leaves the routine suspended in
  // NextFrame when its owner goes.
  StepFrames(3, 0.1f);
  EXPECT_EQ(GameObject::Find("host"), nullptr);
}

TEST(ClockTest, FixedStepsFollowFrameTime) {
  Clock clock;
  clock.Advance(0.05f);
  // Two steps of 0.02 s fit into 0.05 s and 0.01 s is kept for the next call.
  EXPECT_EQ(clock.TakeDueFixedSteps(), 2);
  clock.Advance(0.01f);
  EXPECT_EQ(clock.TakeDueFixedSteps(), 1);  // 0.01 left over plus 0.01
  clock.Advance(1.0f / 60.0f);
  // Nothing was left over, and 0.0167 s alone is shorter than one fixed step.
  EXPECT_EQ(clock.TakeDueFixedSteps(), 0);
  EXPECT_EQ(clock.FrameCount(), 3);
  EXPECT_NEAR(clock.Time(), 0.06 + 1.0 / 60.0, 1e-6);
}

}  // namespace
