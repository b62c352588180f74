// The bot in the real play scene: its landing prediction against the game's own landing, and
// the same figures for the same seed, in one process or spread over workers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestPaths.h"
#include "app/BotAttempt.h"
#include "app/BotBoardReader.h"
#include "app/BotRunner.h"
#include "app/HeadlessSession.h"
#include "app/ShotPredictor.h"
#include "content/HeadlessPlayer.h"
#include "engine/resources/Resources.h"
#include "level/Bubble.h"
#include "level/FileUtils.h"
#include "logic/GameConfiguration.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"

namespace KorrinMirthbay {
namespace {

// Three colours in bands, a fish in each bottom corner; enough bubbles for a long game.
const char* kLevel = R"(MODE 1
SIZE 8/6
LIMIT 0/30
COLOR LIMIT 3
STARS 100/200/300
POWERUPS 0/0/0/0
1 1 2 2 3 3 1 1
2 2 3 3 1 1 2
3 3 1 1 2 2 3 3
1 1 2 2 3 3 1
2 3 1 2 3 1 2 3
61 2 3 1 2 3 62
0 0 0 0 0 0 0 0
)";

class BotAttemptTest : public ::testing::Test {
protected:
  const engine::Resources::DataDirectoryScope dataDirectory{testpaths::DataDirectory()};
  LevelInfo level = FileUtils::ProcessSrcDataFromString(kLevel, "bot test level");
  GameConfiguration config = GameConfiguration::LoadFromFile(testpaths::DataDirectory() + "/GameConfiguration.json");
};

TEST_F(BotAttemptTest, PredictedLandingIsWhereTheGamePutsTheShot) {
  HeadlessSession session(level, config, HeadlessSession::Options{3});
  GameScreen& screen = session.Screen();
  content::HeadlessPlayer player(session.Engine(), screen);
  // Straight, slanted and banked off both edges.
  const float angles[] = {90.0f, 70.0f, 110.0f, 35.0f, 145.0f, 52.0f, 128.0f, 80.0f, 100.0f, 40.0f, 140.0f, 60.0f};
  int predicted = 0, right = 0;
  for (float degrees : angles) {
    if (!player.WaitUntilShotAllowed()) break;
    std::optional<BotLanding> landing = ShotPredictor::Predict(BotBoardReader::Read(screen), degrees);
    ASSERT_TRUE(player.Shoot(degrees)) << degrees;
    const Bubble* shot = screen.PlayerBubbles->LastShotBubble();
    while (shot->IsShooting()) player.Step();
    ASSERT_TRUE(landing) << degrees;
    ++predicted;
    if (landing->Row == shot->Row && landing->Column == shot->Column) {
      ++right;
    } else {
      // A shot that stops exactly between two free slots may go either way, so a miss must be
      // the slot beside the predicted one.
      EXPECT_TRUE(landing->Row == shot->Row && std::abs(landing->Column - shot->Column) == 1)
          << "at " << degrees << " degrees predicted " << landing->Row << "," << landing->Column << ", landed "
          << shot->Row << "," << shot->Column;
    }
  }
  EXPECT_GE(predicted, 8);
  // Ties are rare: the straight shot up the middle of an even row is one.
  EXPECT_GE(right, predicted - 2);
}

TEST_F(BotAttemptTest, SameSeedSameAttempt) {
  BotRunResult first = BotAttempt::Play(level, 11, config, PlayerModel::Expert());
  BotRunResult again = BotAttempt::Play(level, 11, config, PlayerModel::Expert());
  EXPECT_EQ(first.Won, again.Won);
  EXPECT_EQ(first.Score, again.Score);
  EXPECT_EQ(first.Shots, again.Shots);
  EXPECT_EQ(first.PredictedRight, again.PredictedRight);
  EXPECT_GT(first.Shots, 0);
  EXPECT_FALSE(first.Stalled);
  // A won attempt ends with the bubbles left over spent for score.
  if (first.Won) {
    EXPECT_GE(first.Stars, 1);
  }
}

TEST_F(BotAttemptTest, WorkersGiveTheFiguresOfOneProcess) {
  std::vector<BotTask> tasks;
  for (int i = 0; i < 4; ++i) tasks.push_back({&level, BotRunner::AttemptSeed(5, 1, i)});
  // The casual model draws more of its luck than the expert: workers must not change it.
  const PlayerModel casual = PlayerModel::Casual();
  std::vector<BotRunResult> alone = BotRunner::Run(tasks, 1, config, casual, nullptr);
  std::size_t reported = 0;
  std::vector<BotRunResult> spread =
      BotRunner::Run(tasks, 3, config, casual, [&](std::size_t done) { reported = done; });
  ASSERT_EQ(alone.size(), spread.size());
  EXPECT_EQ(reported, tasks.size());
  for (std::size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(alone[i].Score, spread[i].Score) << i;
    EXPECT_EQ(alone[i].Shots, spread[i].Shots) << i;
    EXPECT_EQ(alone[i].Won, spread[i].Won) << i;
  }
  // Different attempts of one level differ: the seed reaches the choices.
  bool differ = false;
  for (const BotRunResult& r : alone) differ = differ || r.Score != alone[0].Score || r.Shots != alone[0].Shots;
  EXPECT_TRUE(differ);
}

// A wider aim, and a spread that grows with each wall bounce, never make the bot win more: the
// same seeds give every model the same luck, so only the spread differs. Two boards, one that
// needs bank shots (its fish sit behind pillars) and one played straight up; the wins of both
// are added up, since on one board a few runs may go either way.
TEST_F(BotAttemptTest, ALargerSpreadNeverWinsMoreOften) {
  const char* banked = R"(MODE 2
SIZE 8/6
LIMIT 0/16
STARS 100/200/300
1 2 3 1 2 3 1 2
31 3 1 2 3 1 31
31 1 2 3 1 2 3 31
31 2 3 1 2 3 31
61 3 1 2 3 1 2 62
0 1 2 3 1 2 0
0 0 0 0 0 0 0 0
)";
  LevelInfo tight = level;
  tight.NumBubbles = 14;
  const LevelInfo levels[] = {tight, FileUtils::ProcessSrcDataFromString(banked, "banked")};
  auto model = [](double aim, double bounce) {
    PlayerModel m = PlayerModel::Expert();
    m.AimSpread = aim;
    m.BounceSpread = bounce;
    return m;
  };
  const PlayerModel models[] = {model(0.6, 0.0), model(2.0, 0.0), model(2.0, 1.5), model(4.0, 3.0)};
  constexpr int kRuns = 32;
  std::vector<int> wins(std::size(models), 0);
  for (const LevelInfo& info : levels) {
    std::vector<BotTask> tasks;
    for (int i = 0; i < kRuns; ++i) tasks.push_back({&info, BotRunner::AttemptSeed(3, info.Number, i)});
    for (std::size_t m = 0; m < std::size(models); ++m) {
      for (const BotRunResult& r : BotRunner::Run(tasks, 3, config, models[m], nullptr)) wins[m] += r.Won ? 1 : 0;
    }
  }
  // Shared luck holds only until two models' shots part: after that a worse shot may still win a
  // run the better one lost, so the next model down the table may win a run or two more by chance.
  constexpr int kChance = 2;
  for (std::size_t m = 1; m < wins.size(); ++m) {
    EXPECT_LE(wins[m], wins[m - 1] + kChance) << models[m].Describe() << " against " << models[m - 1].Describe();
    EXPECT_LE(wins[m], wins[0]) << models[m].Describe() << " against the best aim";
  }
  // The spread matters at all on these boards: the widest loses clearly more than the best.
  EXPECT_LT(wins.back() + 4, wins.front());
}

TEST(BotAttemptStarsTest, StarsFollowTheThresholds) {
  LevelInfo info;
  info.Star1Score = 100;
  info.Star2Score = 200;
  info.Star3Score = 300;
  struct Case {
    bool Won;
    std::int32_t Score;
    int Stars;
  };
  for (const Case& c :
       {Case{false, 900, 0}, Case{true, 90, 0}, Case{true, 100, 1}, Case{true, 250, 2}, Case{true, 300, 3}}) {
    EXPECT_EQ(BotAttempt::StarsFor(info, c.Won, c.Score), c.Stars) << c.Score;
  }
}

}  // namespace
}  // namespace KorrinMirthbay
