/*
 * Runs the refill clock for lives under times that move only when a test says so. The fake wall
 * clock, against which the stored due moment is measured, and the engine's frame time move
 * separately; StepSeconds advances both together so they agree. Opening a scene or resuming
 * recomputes lives from the stored count and due moment, while spending, refilling and reaching
 * zero change the count and the countdown. A widget shows the outcome as text such as 4 30:00 or 5
 * Full.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/NextLifeTime.h"
#include "core/ProgressKeys.h"
#include "economy/BuyLivesWidget.h"
#include "economy/CheckForFreeLives.h"
#include "economy/CoinsSystem.h"
#include "economy/FakeClock.h"
#include "economy/LivesSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/StandardSystems.h"
#include "engine/Text.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {
namespace {

using std::chrono::seconds;

class CheckForFreeLivesTest : public ::testing::Test {
protected:
  void SetUp() override {
    config.MaxLives = 5;
    config.TimeToNextLife = 1800;
    config.LivesRefillCost = 600;
    config.InitialCoins = 1000;
    engine = std::make_unique<engine::Engine>();
    engine::StandardSystemsOptions systems;
    // No rendering and no sound; the tests look at text and stored values alone.
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(*engine, systems);
  }
  void TearDown() override { engine.reset(); }

  // A scene's life clock with a life counter on it, as the top bars have.
  CheckForFreeLives& OpenScene() {
    engine::GameObject* object = engine::GameObject::Create("FreeLivesChecker");
    auto& lives = object->AddComponent<CheckForFreeLives>();
    lives.GameConfig = &config;
    lives.LivesSystem = &livesSystem;
    lives.CoinsSystem = &coins;
    engine::GameObject* counter = engine::GameObject::Create("LivesCounter");
    widget = &counter->AddComponent<BuyLivesWidget>();
    widget->GameConfig = &config;
    engine::GameObject* number = engine::GameObject::Create("Lives", counter);
    widget->numLivesText = &number->AddComponent<engine::Text>("");
    engine::GameObject* time = engine::GameObject::Create("Time", counter);
    widget->timeToNextLifeText = &time->AddComponent<engine::Text>("");
    // One short frame lets the new components start before a test looks at them.
    engine->Step(1.0f / 60.0f);
    return lives;
  }
  void StepSeconds(int n) {
    for (int i = 0; i < n; ++i) {
      // The wall clock goes first, so the frame already sees the later second.
      clock.Advance(seconds(1));
      engine->Step(1.0f);
    }
  }
  std::string Shown() const { return widget->numLivesText->GetText() + " " + widget->timeToNextLifeText->GetText(); }
  std::int64_t StoredDueIn() const {
    std::optional<NextLifeTime::Moment> due = NextLifeTime::Read();
    // Seconds until the stored moment, negative once it is past; -1 also stands for nothing
    // readable.
    return due ? std::chrono::duration_cast<seconds>(*due - testing::FakeClock::Now()).count() : -1;
  }

  engine::MemoryStore store;
  engine::Prefs::Installation storeInstall{store};
  testing::FakeClock clock;
  GameConfiguration config;
  LivesSystem livesSystem;
  CoinsSystem coins{&config};
  std::unique_ptr<engine::Engine> engine;
  BuyLivesWidget* widget = nullptr;
};

TEST_F(CheckForFreeLivesTest, SpendingLivesStartsOneCountdownThatASecondLevelDoesNotRestart) {
  CheckForFreeLives& lives = OpenScene();
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 5) << "a fresh save starts with every life";
  EXPECT_EQ(Shown(), "5 Full");
  lives.RemoveLife();
  EXPECT_EQ(Shown(), "4 30:00");
  EXPECT_EQ(StoredDueIn(), 1800);
  StepSeconds(10);
  lives.RemoveLife();
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 3);
  // 1800 - 10: losing a second life keeps the running countdown. One second later 1789 s are left,
  // shown as 29:49.
  EXPECT_EQ(std::chrono::duration_cast<seconds>(lives.TimeLeft()).count(), 1790);
  StepSeconds(1);
  EXPECT_EQ(Shown(), "3 29:49");
}

TEST_F(CheckForFreeLivesTest, CountdownAtZeroGivesALifeAndGoesOnUntilFull) {
  CheckForFreeLives& lives = OpenScene();
  ProgressKeys::NumLives().Set(3);
  lives.StartCountdown(2);
  // 3 lives become 4, and as one is still lacking, a whole period of 1800 s begins.
  StepSeconds(2);
  EXPECT_EQ(Shown(), "4 30:00") << "a new countdown starts at once";
  EXPECT_TRUE(lives.IsRunningCountdown());
  lives.StartCountdown(1);
  StepSeconds(1);
  EXPECT_EQ(Shown(), "5 Full");
  EXPECT_FALSE(lives.IsRunningCountdown());
  StepSeconds(3);
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 5);
}

TEST_F(CheckForFreeLivesTest, ReopeningRecomputesLivesFromTheStoredDueMoment) {
  // (lives, due moment relative to the reopening in seconds, lives after, countdown or -1)
  struct Case {
    int lives;
    int dueIn;
    int expectedLives;
    int expectedCountdown;
  } cases[] = {
      {1, 600 - 2700, 3, 1500},  // closed with 10 minutes to go, reopened 45 minutes later
      {2, -7800, 5, -1},         // long enough for every life
      {2, -3000, 4, 600},
      {2, 100, 2, 100},         // before the due moment: the countdown resumes
      {4, 0, 5, -1},            // due this very moment
      {2, 3 * 86400, 2, 1800},  // a due moment days ahead waits one period at most
      {5, -3000, 5, -1},        // full lives ignore the due moment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dueIn);
    // Both values must be stored before the scene opens, because opening it is what reads them.
    ProgressKeys::NumLives().Set(c.lives);
    NextLifeTime::Write(std::chrono::time_point_cast<NextLifeTime::Ticks>(testing::FakeClock::Now()) +
                        seconds(c.dueIn));
    CheckForFreeLives& lives = OpenScene();
    // A moment s seconds past due gives 1 + s / 1800 lives, capped at five in total, and leaves
    // 1800 - s % 1800 to run. In the first row s is 2100: two lives, 1 + 2 = 3, and 1500 s. In the
    // second s is 7800: five more would make 7, so the cap holds and no countdown runs.
    EXPECT_EQ(ProgressKeys::NumLives().Get(), c.expectedLives);
    EXPECT_EQ(lives.IsRunningCountdown(), c.expectedCountdown >= 0);
    if (c.expectedCountdown >= 0) {
      EXPECT_EQ(std::chrono::duration_cast<seconds>(lives.TimeLeft()).count(), c.expectedCountdown);
      EXPECT_EQ(StoredDueIn(), c.expectedCountdown) << "the stored moment matches the countdown";
    }
    // The old clock and counter are gone after the step, so the next case meets a single clock.
    engine::GameObject::Destroy(&lives.Owner());
    engine::GameObject::Destroy(&widget->Owner());
    engine->Step(1.0f / 60.0f);
  }
}

// Odd stored values are brought into range and written back: no count above the maximum or
// below zero, and no due moment before the save existed refills everything at once.
TEST_F(CheckForFreeLivesTest, TamperedLivesAndDueMomentsAreCorrectedAndWrittenBack) {
  struct Case {
    std::int32_t lives;
    const char* due;  // stored text, or nullptr for a moment one minute ago
    std::int32_t expectedLives;
  } cases[] = {
      {2'147'483'647, nullptr, 5},      {99, nullptr, 5}, {-4, nullptr, 1},  // 0, plus the life due a minute ago
      {-2'147'483'647 - 1, nullptr, 1}, {1, "0", 2},  // the year 1: the life due at the first start
      {1, "-9223372036854775808", 2},                 // the minimum integer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives);
    SCOPED_TRACE(c.due ? c.due : "a minute ago");
    // A store of its own for each case, so nothing corrected in one case reaches the next.
    engine::MemoryStore fresh;
    engine::Prefs::Installation install(fresh);
    // The first start, 60 s ago, is the earliest due moment accepted. The texts 0 and the lowest
    // integer both name tick 0, far before it, so each is moved up to it.
    ProgressKeys::FirstStart().Set(NextLifeTime::Encode(
        std::chrono::time_point_cast<NextLifeTime::Ticks>(testing::FakeClock::Now()) - seconds(60)));
    ProgressKeys::NumLives().Set(c.lives);
    if (c.due) {
      ProgressKeys::NextLifeTime().Set(c.due);
    } else {
      NextLifeTime::Write(std::chrono::time_point_cast<NextLifeTime::Ticks>(testing::FakeClock::Now()) - seconds(60));
    }
    CheckForFreeLives& lives = OpenScene();
    EXPECT_EQ(ProgressKeys::NumLives().Get(), c.expectedLives);
    if (c.expectedLives < 5) {
      // One life is due at once, and the 60 s since then count towards the next, leaving 1740.
      EXPECT_EQ(StoredDueIn(), 1800 - 60) << "counted from the first start a minute ago";
    }
    // Destroyed while this case's store is still installed; the engine outlives that store.
    engine::GameObject::Destroy(&lives.Owner());
    engine::GameObject::Destroy(&widget->Owner());
    engine->Step(1.0f / 60.0f);
  }
  ProgressKeys::NumCoins().Set(-250);
  EXPECT_EQ(coins.Balance(), 0);
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 0) << "the corrected balance is written back";
}

TEST_F(CheckForFreeLivesTest, ResumingShowsTheCountdownNotFull) {
  CheckForFreeLives& lives = OpenScene();
  lives.RemoveLife();
  lives.RemoveLife();
  // The wall clock alone moves, to 700 s beyond the due moment, and resuming has to work from the
  // stored moment: one life makes 4, and 1800 - 700 = 1100 s is 18:20.
  clock.Advance(seconds(1800 + 700));  // the game slept in the background
  engine->SendApplicationPause(true);
  engine->SendApplicationPause(false);
  EXPECT_EQ(Shown(), "4 18:20");
}

TEST_F(CheckForFreeLivesTest, LivesShortWithoutAReadableDueMomentStartAFreshPeriod) {
  for (const char* stored : {"tomorrow", ""}) {
    SCOPED_TRACE(stored);
    ProgressKeys::NumLives().Set(2);
    if (*stored) {
      ProgressKeys::NextLifeTime().Set(stored);
    } else {
      // The moment stored during the first pass is still there, so it has to be deleted to test an
      // absent one.
      ProgressKeys::NextLifeTime().Delete();
    }
    CheckForFreeLives& lives = OpenScene();
    // No life is given, as nothing tells how long the wait has been.
    EXPECT_EQ(ProgressKeys::NumLives().Get(), 2);
    EXPECT_TRUE(lives.IsRunningCountdown());
    EXPECT_EQ(StoredDueIn(), 1800) << "a good moment is stored";
    EXPECT_EQ(Shown(), "2 30:00");
    engine::GameObject::Destroy(&lives.Owner());
    engine::GameObject::Destroy(&widget->Owner());
    engine->Step(1.0f / 60.0f);
  }
}

TEST_F(CheckForFreeLivesTest, RefillWithCoinsFillsLivesAndStopsTheCountdown) {
  CheckForFreeLives& lives = OpenScene();
  ProgressKeys::NumCoins().Set(700);
  lives.RemoveLife();
  lives.RemoveLife();
  ASSERT_EQ(Shown(), "3 30:00");
  lives.RefillLives();
  // 700 less the refill cost of 600; the two lacking lives come for that one price.
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 100);
  EXPECT_FALSE(lives.IsRunningCountdown());
  EXPECT_EQ(Shown(), "5 Full");
}

}  // namespace
}  // namespace KorrinMirthbay
