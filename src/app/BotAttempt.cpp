#include "app/BotAttempt.h"

#include <algorithm>
#include <random>

#include "app/BotBoardReader.h"
#include "app/HeadlessSession.h"
#include "app/ShotChooser.h"
#include "bubbles/Bubble.h"
#include "content/HeadlessPlayer.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "logic/GameLogic.h"
#include "logic/GameState.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"

namespace KorrinMirthbay {

namespace {

// Steps until the shot in flight has come to rest (or left the board); false on a time-out.
bool WaitForLanding(content::HeadlessPlayer& player, const Bubble* shot) {
  const double until = engine::Time::Now() + 20.0;
  while (shot && shot->IsShooting() && engine::Time::Now() < until) player.Step();
  return !shot || !shot->IsShooting();
}

}  // namespace

int BotAttempt::StarsFor(const LevelInfo& level, bool won, std::int32_t score) {
  if (!won) return 0;
  if (score >= level.Star3Score) return 3;
  if (score >= level.Star2Score) return 2;
  if (score >= level.Star1Score) return 1;
  return 0;
}

BotRunResult BotAttempt::Play(const LevelInfo& level, std::uint64_t seed, const GameConfiguration& config,
                              const PlayerModel& model) {
  BotRunResult result;
  ShotChooser chooser(seed * 0xbf58476d1ce4e5b9ULL + 1, model.ChoiceNoise, model.Swap);
  std::mt19937_64 aimRng(seed * 0x94d049bb133111ebULL + 7);
  // One unit draw per shot, scaled by the model's spread: the same seed gives every model the
  // same luck, so a wider spread is the only difference between two models' attempts.
  std::normal_distribution<double> aim(0.0, 1.0);
  HeadlessSession session(level, config, HeadlessSession::Options{seed});
  engine::Engine& engine = session.Engine();
  GameScreen* screen = &session.Screen();
  if (!screen->PlayerBubbles) {
    result.Stalled = true;
    return result;
  }
  content::HeadlessPlayer player(engine, *screen);
  const double deadline = engine::Time::Now() + MaxGameSeconds;
  int refusedInARow = 0;
  while (!player.GameOver() && engine::Time::Now() < deadline && refusedInARow < 20) {
    if (!player.WaitUntilShotAllowed(60.0)) break;
    BotBoard board = BotBoardReader::Read(*screen);
    BotChoice choice = chooser.Choose(board);
    if (choice.Swap) {
      player.PressSwap();
      if (!player.WaitUntilShotAllowed(10.0)) break;
    }
    // A player's finger is not exact: the shot leaves a little off the chosen angle.
    const int bounces = choice.Predicted ? choice.Predicted->Bounces : 0;
    const double error = aim(aimRng) * model.SpreadFor(bounces);
    const float fired =
        std::clamp(choice.Degrees + static_cast<float>(error), ShotChooser::MinDegrees, ShotChooser::MaxDegrees);
    const std::optional<BotLanding> predicted = choice.Predicted ? ShotPredictor::Predict(board, fired) : std::nullopt;
    if (!player.Shoot(fired)) {
      ++refusedInARow;
      player.Step();
      continue;
    }
    refusedInARow = 0;
    const Bubble* shot = screen->PlayerBubbles->LastShotBubble();
    if (!WaitForLanding(player, shot)) continue;
    if (predicted && shot) {
      ++result.Predicted;
      if (shot->Row == predicted->Row && shot->Column == predicted->Column) ++result.PredictedRight;
    }
  }
  // A win spends the bubbles left over for score before the level is over.
  while (engine::Time::Now() < deadline && screen->PlayerBubbles->IsPlayingEndGameSequence()) player.Step();
  player.WaitUntilSettled(30.0);
  const GameLogic* logic = screen->GameLogic;
  result.Won = logic && logic->GameWon;
  result.Stalled = !player.GameOver();
  result.Score = logic ? logic->GetGameState().Score : 0;
  result.Shots = player.Shots();
  result.Stars = StarsFor(level, result.Won, result.Score);
  return result;
}

}  // namespace KorrinMirthbay
