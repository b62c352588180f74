#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "bubbles/IBubbleSprites.h"
#include "bubbles/PieceTemplates.h"
#include "bubbles/SeededDrawSchedule.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OffscreenEngine.h"
#include "logic/MatchFixture.h"

namespace KorrinMirthbay {
namespace {

// Reads the seeded stream at its place in every Update pass: any draw of the bubbles that moved
// to another frame, or to another place in the pass, changes what it reads.
class StreamProbe : public engine::Component {
public:
  std::vector<float>* Reads = nullptr;
  void Update() override { Reads->push_back(engine::Random::Value()); }
};

// Runs a callback in its Update or FixedUpdate, at its place among the bubbles.
class Toggler : public engine::Component {
public:
  std::function<void(int frame)> OnUpdate;
  std::function<void(int frame)> OnFixedUpdate;
  int Frame = 0;
  void Update() override {
    if (OnUpdate) OnUpdate(Frame);
  }
  void FixedUpdate() override {
    if (OnFixedUpdate) OnFixedUpdate(Frame);
  }
};

// Sixteen bubbles with probes and togglers between them, shown and hidden at every point of the
// frame (a fixed step, the Update pass before and after their place, between frames), at uneven
// frame times, for 30 s of game time. Returns what the probes read.
std::vector<float> RunBoard(bool withSchedule, std::size_t* timersSeen = nullptr) {
  engine::OffscreenEngine rig{100, 100, 5.0f, false};
  const engine::Random::SeedScope seed(7);
  testing::PlainSprites sprites;
  std::vector<float> reads;
  if (withSchedule) SeededDrawSchedule::Current();
  std::vector<engine::GameObject*> bubbles;
  auto addBubble = [&] {
    bubbles.push_back(engine::GameObject::Instantiate(PieceTemplates::ColorBubble(ColorBubbleType::Red, sprites, {})));
  };
  auto addProbe = [&] { engine::GameObject::Create("probe")->AddComponent<StreamProbe>().Reads = &reads; };
  for (int i = 0; i < 6; ++i) addBubble();
  addProbe();
  auto& middle = engine::GameObject::Create("toggler")->AddComponent<Toggler>();
  for (int i = 0; i < 6; ++i) addBubble();
  addProbe();
  for (int i = 0; i < 4; ++i) addBubble();
  addProbe();
  // Bubble 2 comes before the toggler's place in the pass, bubble 9 after it.
  middle.OnUpdate = [&](int frame) {
    if (frame % 97 == 13) bubbles[2]->SetActive(!bubbles[2]->ActiveSelf());
    if (frame % 83 == 5) bubbles[9]->SetActive(!bubbles[9]->ActiveSelf());
  };
  middle.OnFixedUpdate = [&](int frame) {
    if (frame % 131 == 40) bubbles[4]->SetActive(!bubbles[4]->ActiveSelf());
  };
  const float frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.013f, 1.0f / 60.0f, 0.021f};
  float elapsed = 0.0f;
  for (int frame = 0; elapsed < 30.0f; ++frame) {
    middle.Frame = frame;
    if (frame % 151 == 70) bubbles[12]->SetActive(!bubbles[12]->ActiveSelf());
    if (frame == 400) engine::GameObject::Destroy(bubbles[14]);
    const float dt = frameTimes[static_cast<std::size_t>(frame) % std::size(frameTimes)];
    rig.Step(dt);
    elapsed += dt;
    if (timersSeen && SeededDrawSchedule::Existing())
      *timersSeen = std::max(*timersSeen, SeededDrawSchedule::Existing()->TimerCount());
  }
  return reads;
}

TEST(SeededDrawScheduleTest, DrawsComeAtTheSameFramesAndPlacesAsWithAnUpdatePerBubble) {
  const std::vector<float> own = RunBoard(false);
  std::size_t timers = 0;
  const std::vector<float> scheduled = RunBoard(true, &timers);
  ASSERT_EQ(own.size(), scheduled.size());
  EXPECT_EQ(own, scheduled);
  // The bubbles were held by the schedule, in a few shared timers.
  EXPECT_GT(timers, 0u);
  EXPECT_LE(timers, 8u);
}

}  // namespace
}  // namespace KorrinMirthbay
