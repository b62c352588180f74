/*
 * Carries a shot from its landing to the verdict on the level. The piece enters the grid at once
 * while a short tween moves it; then RunPostShootingLogic decides what goes, and DestroyTiles
 * schedules the pops outward from a centre. The last pop starts the search for floating groups
 * and, if due, a void chain. Work still under way is counted in pendingEffects and voidCounter,
 * and a requested goal check waits until both are zero. SetGameInfo must supply the level before
 * shots are resolved, and Reset drops unfinished work between boards.
 */
#include "logic/GameLogic.h"

#include <algorithm>
#include <limits>

#include "bubbles/BlockerBubble.h"
#include "bubbles/BoosterBubble.h"
#include "bubbles/BubbleFactory.h"
#include "bubbles/ColorBubble.h"
#include "bubbles/EnergyBubble.h"
#include "bubbles/Falling.h"
#include "bubbles/FxPool.h"
#include "bubbles/GameplayConstants.h"
#include "bubbles/Leaf.h"
#include "bubbles/PieceLists.h"
#include "bubbles/PoolReturn.h"
#include "bubbles/PurchasableBoosterBubble.h"
#include "bubbles/ZeriZediBubble.h"
#include "core/BoosterKinds.h"
#include "core/BubblesCollectedEvent.h"
#include "core/EventManager.h"
#include "core/LeavesCollectedEvent.h"
#include "core/ObjectPool.h"
#include "core/PieceAnimation.h"
#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "core/ZeriZediBubblesCollectedEvent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "level/Level.h"
#include "level/LevelInfo.h"
#include "level/LevelUtils.h"
#include "logic/GameConfiguration.h"
#include "logic/IGameScreen.h"
#include "logic/IGameScroll.h"
#include "logic/IGameUi.h"
#include "logic/IPlayerBubbles.h"
#include "logic/IScoreText.h"

namespace KorrinMirthbay {

namespace {

constexpr float kSettleDuration = 0.05f;
// Seconds between the starts of successive pieces in a batch: the fourth, index 3, starts after
// 0.3 s.
constexpr float kExplosionInterval = 0.1f;
// Seconds between a piece's turn in the batch and its removal, which leaves the pop animation time
// to begin.
constexpr float kPopToRemoval = 0.03f;
constexpr float kCoverBreakDuration = 0.1f;
// The least distance the ring search is prepared to go; SimulatedRingExplodeBubbles raises it for
// larger boards.
constexpr int kLastRingRadius = 19;

bool IsSticky(const Bubble* bubble) {
  auto* blocker = PieceAs<BlockerBubble>(bubble);
  return blocker && blocker->Type == BlockerBubbleType::StickyBubble;
}

bool HasBlockerType(const Bubble* bubble, BlockerBubbleType type) {
  auto* blocker = PieceAs<BlockerBubble>(bubble);
  return blocker && blocker->Type == type;
}

bool HasIce(const Bubble* bubble) {
  auto* colored = PieceAs<ColorBubble>(bubble);
  return colored && colored->CoverType == CoverType::Ice;
}

void Play(const char* sound) { SoundPlayer::PlaySoundFx(sound); }

}  // namespace

GameLogic::GameLogic() : gameState(std::make_unique<KorrinMirthbay::GameState>()) {}

GameLogic::~GameLogic() = default;

// ---------------------------------------------------------------------------------------------
// Level life cycle

void GameLogic::SetGameInfo(Level& lvl, LevelInfo& lvlInfo, ScreenLayoutInfo layoutInfo, TilePositions& positions,
                            LeafSlots& levelLeaves) {
  // The layout is copied, the rest is kept by address: level, info, positions and leaves must stay
  // alive as long as this object works with them.
  level = &lvl;
  levelInfo = &lvlInfo;
  layout = layoutInfo;
  tilePositions = &positions;
  leaves = &levelLeaves;
}

void GameLogic::Reset() {
  gameState->Reset();
  GameLost = false;
  GameStarted = false;
  GameWon = false;
  winResult.reset();
  // What the old board still had running (explosions, drops, void chains) belongs to pieces
  // that the restart takes back; none of it may reach the new board or hold its input lock.
  engine::Tweens::KillTweensOf(&Owner());
  StopAllCoroutines();
  newBubbles.clear();
  currentExplodingBubbles.clear();
  shouldChainVoids = false;
  // The callbacks that would lower these two counters were stopped above. A count left over from
  // the old board would hold back goal checks on the new one for good.
  voidCounter = 0;
  pendingEffects = 0;
  goalCheckDue = false;
  IsChainingVoids = false;
  IsChainingBoosters = false;
  didBubbleCollideWithTop = false;
  lastShotBubble = nullptr;
  lastTouchedBubble = nullptr;
}

// Assigns only the base part that holds the collaborators; the state of the running game is
// untouched.
void GameLogic::Wire(const References& references) { static_cast<References&>(*this) = references; }

std::vector<std::string> GameLogic::MissingReferences() const {
  std::vector<std::string> missing;
  auto check = [&missing](const void* reference, const char* name) {
    if (!reference) missing.emplace_back(name);
  };
  check(GameConfig, "GameConfig");
  check(GameScreen, "GameScreen");
  check(GameScroll, "GameScroll");
  check(PlayerBubbles, "PlayerBubbles");
  check(BubbleFactory, "BubbleFactory");
  check(GameUi, "GameUi");
  check(FxPool, "FxPool");
  check(ScoreTextPool, "ScoreTextPool");
  return missing;
}

void GameLogic::Start() {
  if (engine::PhysicsSystem* physics = engine::PhysicsSystem::Find()) {
    physics->SetContactFilter(&Bubble::NeedsContact);
    physics->SetWakeFilter(&Bubble::WakesWhenMoved);
  }
  // Every use tolerates a missing collaborator, so play goes on; but a scene that forgot one
  // loses sounds, score or effects silently, and the log is where that shows.
  const std::vector<std::string> missing = MissingReferences();
  if (missing.empty()) return;
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  engine::Log::Warning("GameLogic started without " + names);
}

void GameLogic::StartGame() {
  if (GameScreen) GameScreen->SpendLife();
  GameStarted = true;
}

void GameLogic::EndGame() {
  GameStarted = false;
  if (PlayerBubbles) PlayerBubbles->OnGameEnded();
}

// Clears the verdict and resumes on the same board. Unlike RestartGame it does not pass through
// StartGame, so SpendLife is not called.
void GameLogic::ContinueGame() {
  GameLost = false;
  GameStarted = true;
  GameWon = false;
  if (GameScreen) GameScreen->OnGameContinued();
  if (PlayerBubbles) PlayerBubbles->OnGameContinued();
}

void GameLogic::RestartGame() {
  if (GameScreen) {
    GameScreen->OnGameRestarted();
    GameScreen->InitializeLevel();
  }
  StartGame();
}

void GameLogic::CheckGoals() {
  // A verdict is final until Reset or ContinueGame clears it, so repeated checks cannot win or
  // lose twice.
  if (GameWon || GameLost || !levelInfo) return;
  // Goals come before the bubble count, so a last shot that completes them wins. A level with an
  // empty goal list counts as complete.
  bool complete = true;
  for (const auto& goal : levelInfo->Goals) {
    if (!goal->IsComplete(*gameState)) {
      complete = false;
      break;
    }
  }
  if (complete) {
    Win();
    return;
  }
  // Both conditions are needed: with 1 bubble left that can still be shot, play goes on. Without
  // PlayerBubbles the level cannot be lost here.
  const bool outOfBubbles =
      PlayerBubbles && PlayerBubbles->NumBubblesLeft() < 2 && !PlayerBubbles->HasBubblesLeftToShoot();
  if (!outOfBubbles) return;
  GameLost = true;
  EndGame();
  if (GameScreen) GameScreen->OpenOutOfBubblesPopupAsync();
}

void GameLogic::CheckGoalsWhenSettled() {
  // The request is remembered, so several requests made while effects run end in one check.
  goalCheckDue = true;
  RunDueGoalCheck();
}

void GameLogic::RunDueGoalCheck() {
  // Called again wherever one of the counters goes down; whichever effect ends last lets the check
  // through.
  if (!goalCheckDue || pendingEffects > 0 || voidCounter > 0) return;
  goalCheckDue = false;
  CheckGoals();
}

void GameLogic::EndPendingEffect() {
  if (pendingEffects > 0) --pendingEffects;
  RunDueGoalCheck();
}

void GameLogic::Win() {
  GameWon = true;
  EndGame();
  // One leftover bubble is not enough: below 2 the leftovers count as 0 and the win popup opens
  // directly.
  const bool spendsLeftovers = PlayerBubbles && PlayerBubbles->NumBubblesLeft() >= 2;
  // The leftover bubbles are spent for score on screen after the verdict; the result counts
  // them now, so that closing the game meanwhile keeps the whole win.
  const std::int32_t leftovers = spendsLeftovers ? PlayerBubbles->NumBubblesLeft() : 0;
  const std::int32_t points = GameConfig ? GameConfig->DefaultBubbleScore : 0;
  WinResult result;
  // With a score of 500, 4 leftovers and 10 points per bubble the stored result is 540, while
  // gameState->Score is still 500 at this moment.
  result.Score = gameState->Score + leftovers * points;
  result.Stars = WinResult::StarsForScore(result.Score, *levelInfo);
  winResult = result;
  // Saved before the animation or popup starts, so the progress does not depend on the player
  // watching it to the end.
  StoreProgressOfWin(result);
  if (spendsLeftovers) {
    if (GameScreen) GameScreen->OpenLevelCompletedAnimation();
    PlayerBubbles->PlayEndOfGameSequence();
  } else if (GameScreen) {
    GameScreen->OpenWinPopupAsync();
  }
}

void GameLogic::StoreProgressOfWin(const WinResult& result) {
  // Stars, best score, the next level and whether the win unlocked it reach the save together.
  const engine::StoreTransaction transaction(engine::Prefs::Store());
  // Stars and best score are filed under the number the screen reports; the unlocking below
  // compares levelInfo's own number.
  const std::int32_t played = GameScreen ? GameScreen->PlayedLevelNum() : levelInfo->Number;
  const IntKey bestStars = ProgressKeys::LevelStars(played);
  if (WinResult::ReplacesStoredStars(result.Stars, bestStars.Get())) bestStars.Set(result.Stars);
  const IntKey bestScore = ProgressKeys::LevelScore(played);
  if (bestScore.Get() < result.Score) bestScore.Set(result.Score);
  std::int32_t nextLevel = ProgressKeys::NextLevel().Get();
  // A stored 0 stands for level 1. Winning level 1 on a fresh save therefore matches, and 2 is
  // stored as the next level.
  if (nextLevel == 0) nextLevel = 1;
  // Winning an earlier level again does not move the furthest level reached.
  if (levelInfo->Number == nextLevel) {
    ProgressKeys::NextLevel().Set(nextLevel + 1);
    ProgressKeys::UnlockedNextLevel().Set(1);
  } else {
    ProgressKeys::UnlockedNextLevel().Set(0);
  }
}

// ---------------------------------------------------------------------------------------------
// Shot resolution

void GameLogic::HandleMatches(Bubble& shotColorBubble, Bubble& touchedBubble) {
  // Kept beyond this call: the explosion order, booster resolution and effect position read these
  // two after the shot has settled.
  lastShotBubble = &shotColorBubble;
  lastTouchedBubble = &touchedBubble;
  // The flag describes the latest shot only: this one landed against a piece.
  didBubbleCollideWithTop = false;
  if (!level) return;
  if (!IsOnBoard(touchedBubble)) {
    // A piece off the board has a stale slot; settle the shot in the free tile nearest to it.
    SettleShot(shotColorBubble, NearestFreeTile(shotColorBubble.GetTransform().Position().XY()));
    return;
  }
  HandleMatches(shotColorBubble, touchedBubble.Row, touchedBubble.Column);
}

void GameLogic::HandleTopRowMatches(Bubble& bubble) {
  bubble.ForceStop();
  didBubbleCollideWithTop = true;
  if (!level) return;
  const engine::Vector2 at = bubble.GetTransform().Position().XY();
  std::int32_t bestColumn = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::int32_t column = 0; column < level->RowWidth(0); ++column) {
    const float distance = engine::Vector2::Distance(TilePosition(0, column), at);
    // Less-or-equal: of two equally near columns the right-hand one wins.
    if (distance <= bestDistance) {
      bestDistance = distance;
      bestColumn = column;
    }
  }
  // The nearest column may be occupied. It is passed on as the touched slot, and FindLanding
  // weighs it together with its neighbours.
  HandleMatches(bubble, 0, bestColumn);
}

void GameLogic::HandleMatches(Bubble& shotColorBubble, std::int32_t touchedRow, std::int32_t touchedColumn) {
  if (!level) return;
  Landing landing;
  // A failed search leaves `landing` unset, so it must be replaced before the shot can settle.
  if (!FindLanding(shotColorBubble, touchedRow, touchedColumn, landing)) {
    engine::Log::Warning("No free tile around (" + std::to_string(touchedRow) + ", " + std::to_string(touchedColumn) +
                         "); the shot settles in the nearest free tile of the board");
    landing = NearestFreeTile(shotColorBubble.GetTransform().Position().XY());
  }
  SettleShot(shotColorBubble, landing);
}

void GameLogic::SettleShot(Bubble& shotColorBubble, const Landing& landing) {
  Bubble* shot = &shotColorBubble;
  // Pieces are pooled, so a pointer alone does not identify one. The count tells whether the
  // object was taken back and reused before the tween ended.
  const std::uint32_t incarnation = shot->ActivationCount();
  engine::Sequence::Create()
      .SetTarget(&Owner())
      .Append(engine::Tweens::DOMove(&shot->Owner(), engine::Vector3(landing.Position), kSettleDuration)
                  .SetEase(engine::Ease::Linear))
      .AppendCallback([this, shot, incarnation] {
        if (shot->ActivationCount() == incarnation) RunPostShootingLogic(*shot);
      });

  while (landing.Row >= level->Rows) level->AddBottomRow();
  // The slot is taken now, not when the tween ends; the matching logic run by the callback relies
  // on finding the shot in the grid.
  PlaceOnBoard(*shot, landing.Row, landing.Column);

  if (GameScreen) {
    // Rows next to the landing are pushed with full strength, rows two away with half of it.
    const float half = GameplayConstants::BubbleHitStrength * 0.5f;
    GameScreen->MoveNeighbours(*shot, landing.Row - 2, half);
    GameScreen->MoveNeighbours(*shot, landing.Row - 1, GameplayConstants::BubbleHitStrength);
    GameScreen->MoveNeighbours(*shot, landing.Row + 1, GameplayConstants::BubbleHitStrength);
    GameScreen->MoveNeighbours(*shot, landing.Row + 2, half);
    const engine::Vector3 direction = PlayerBubbles ? PlayerBubbles->LastShotDir() : engine::Vector3{};
    // With a screen, scrolling waits for the shake's callback; without one, the branch below
    // scrolls at once.
    GameScreen->ShakeBubble(*shot, direction, GameplayConstants::BubbleHitStrength, [this] {
      if (GameScroll) GameScroll->PerformScroll();
    });
  } else if (GameScroll) {
    GameScroll->PerformScroll();
  }
}

bool GameLogic::FindLanding(const Bubble& shot, std::int32_t touchedRow, std::int32_t touchedColumn,
                            Landing& landing) const {
  const engine::Vector2 at = shot.GetTransform().Position().XY();
  bool found = false;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const LevelUtils::EmptyTileInfo& tile :
       LevelUtils::GetEmptyNeighbours(*level, touchedRow, touchedColumn, LayoutInfo())) {
    if (tile.Row < 0) continue;
    const float distance = engine::Vector2::Distance(tile.Position, at);
    // Strictly less: of two equally near candidates the earlier one wins.
    if (distance < bestDistance) {
      bestDistance = distance;
      landing = {tile.Row, tile.Column, tile.Position};
      found = true;
    }
  }
  return found;
}

GameLogic::Landing GameLogic::NearestFreeTile(engine::Vector2 from) const {
  // Row 0, column 0 is the answer of last resort when no free slot qualifies, even if that slot is
  // occupied.
  Landing best{0, 0, TilePosition(0, 0)};
  float bestDistance = std::numeric_limits<float>::infinity();
  // Goes one row past the bottom so that a completely filled board still offers slots beneath its
  // last pieces.
  for (std::int32_t row = 0; row <= level->Rows; ++row) {
    for (std::int32_t column = 0; column < level->RowWidth(row); ++column) {
      if (level->GetTile(row, column)) continue;
      // A slot must be in the top row or touch a piece, otherwise the shot would come to rest in
      // mid-air.
      const bool hangs = row == 0 || LevelUtils::HasOccupiedNeighbour(*level, row, column);
      if (!hangs) continue;
      const engine::Vector2 position = LevelUtils::CalculatePosition(LayoutInfo(), row, column);
      const float distance = engine::Vector2::Distance(position, from);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = {row, column, position};
      }
    }
  }
  return best;
}

engine::Vector2 GameLogic::TilePosition(std::int32_t row, std::int32_t column) const {
  // The stored positions are preferred; a slot outside that table, such as one in a row added
  // later, is computed from the layout.
  if (tilePositions && row >= 0 && static_cast<std::size_t>(row) < tilePositions->size()) {
    const auto& positions = (*tilePositions)[static_cast<std::size_t>(row)];
    if (column >= 0 && static_cast<std::size_t>(column) < positions.size()) {
      return positions[static_cast<std::size_t>(column)];
    }
  }
  return LevelUtils::CalculatePosition(LayoutInfo(), row, column);
}

// The row must exist, while a short row is widened up to the column. A previous occupant is
// overwritten without being recycled, so the caller has to return it to its pool.
void GameLogic::PlaceOnBoard(Bubble& bubble, std::int32_t row, std::int32_t column) {
  auto& slots = level->Tiles[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= slots.size()) slots.resize(static_cast<std::size_t>(column) + 1, nullptr);
  slots[static_cast<std::size_t>(column)] = &bubble;
  bubble.Row = row;
  bubble.Column = column;
}

void GameLogic::ClearSlot(const Bubble& bubble) {
  // Without this test, a piece with a stale Row and Column would wipe out whatever has moved into
  // that slot since.
  if (!IsOnBoard(bubble)) return;
  level->Tiles[static_cast<std::size_t>(bubble.Row)][static_cast<std::size_t>(bubble.Column)] = nullptr;
}

// Checks both directions: the piece names a slot and that slot points back at it. Row and Column
// alone prove nothing, because they keep their values after a piece leaves the grid.
bool GameLogic::IsOnBoard(const Bubble& bubble) const {
  if (!level || bubble.Row < 0 || bubble.Column < 0) return false;
  if (static_cast<std::size_t>(bubble.Row) >= level->Tiles.size()) return false;
  const auto& slots = level->Tiles[static_cast<std::size_t>(bubble.Row)];
  return static_cast<std::size_t>(bubble.Column) < slots.size() &&
         slots[static_cast<std::size_t>(bubble.Column)] == &bubble;
}

void GameLogic::RunPostShootingLogic(Bubble& shotColorBubble) {
  Play("Bubble");
  if (!level) return;
  // A touched booster replaces ordinary matching: the shot is used up by it and no colour group is
  // looked for.
  const bool boostersTouched = ResolveTouchedBoosterBubbles(shotColorBubble);
  if (!boostersTouched) {
    ResolveTouchedClouds(shotColorBubble);
    if (auto* colored = PieceAs<ColorBubble>(&shotColorBubble)) {
      // Painting comes before the group search, so prisms turned into the shot's colour count
      // toward the match.
      PaintTouchedPrisms(*colored);
      std::vector<Bubble*> matches = LevelUtils::GetMatches(*level, &shotColorBubble);
      if (static_cast<std::int32_t>(matches.size()) < GameplayConstants::NumBubblesNeededForMatch) {
        // A shot without a match may still have been the last one, so the goals are checked here;
        // after a match the batch's final step leads to that check.
        CheckGoalsWhenSettled();
      } else {
        DestroyTiles(matches, false, true);
      }
    }
  }
  ResolveSpecialShot(shotColorBubble);
}

bool GameLogic::ResolveTouchedBoosterBubbles(Bubble& shotBubble) {
  bool touched = false;
  for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, &shotBubble)) {
    auto* booster = PieceAs<BoosterBubble>(neighbour);
    if (!booster) continue;
    touched = true;
    DestroyTiles(booster->Resolve(*level, &shotBubble), false, false);
  }
  // Removed after the loop, because the shot is handed to Resolve for each touched booster.
  if (touched) DestroyBubble(&shotBubble, true);
  return touched;
}

void GameLogic::ResolveTouchedClouds(Bubble& shotBubble) {
  for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, &shotBubble)) {
    auto* colored = PieceAs<ColorBubble>(neighbour);
    if (colored && colored->CoverType == CoverType::Cloud) RemoveCover(colored->Owner());
  }
}

void GameLogic::PaintTouchedPrisms(ColorBubble& shot) {
  std::vector<Bubble*> prisms;
  for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, &shot)) {
    if (HasBlockerType(neighbour, BlockerBubbleType::Prism)) PieceLists::AppendOnce(prisms, neighbour);
  }
  // The list grows while it is walked, spreading to prisms that touch prisms. An index is used
  // because appending can invalidate iterators, and AppendOnce makes the walk end.
  for (std::size_t i = 0; i < prisms.size(); ++i) {
    for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, prisms[i])) {
      if (HasBlockerType(neighbour, BlockerBubbleType::Prism)) PieceLists::AppendOnce(prisms, neighbour);
    }
  }
  if (prisms.empty() || !BubbleFactory) return;
  // New bubbles are placed while the prisms still hold their positions; the second loop then
  // recycles the prisms, whose slots already belong to the replacements.
  for (Bubble* prism : prisms) {
    Bubble* fresh = BubbleFactory->CreateColorBubble(shot.Type);
    fresh->GameLogic = this;
    fresh->GetTransform().SetPosition(prism->GetTransform().Position());
    PlaceOnBoard(*fresh, prism->Row, prism->Column);
  }
  for (Bubble* prism : prisms) {
    PoolReturn::ReturnToOwnPool(&prism->Owner());
    if (FxPool) prism->ShowExplosionFx(*FxPool);
  }
  Play("Prism");
}

void GameLogic::ResolveSpecialShot(Bubble& shot) {
  if (PieceAs<SpecialBubble>(&shot)) {
    DestroyTiles(LevelUtils::GetNeighboursInRadius(*level, &shot, 2), false, false);
    PlaceEffect(FxPool ? FxPool->EnergyBubblePool : nullptr, EffectPosition(shot));
    if (PlayerBubbles) PlayerBubbles->OnSpecialBubbleShot();
  } else if (auto* booster = PieceAs<PurchasableBoosterBubble>(&shot)) {
    ResolvePurchasableBooster(*booster);
  }
}

void GameLogic::ResolvePurchasableBooster(PurchasableBoosterBubble& booster) {
  Bubble& shot = booster;
  // A booster that hit the ceiling touched no piece, so the right-most piece of the top row stands
  // in. It is null when that row is empty.
  if (didBubbleCollideWithTop) lastTouchedBubble = RightMostTopRowBubble();
  DestroyTiles(booster.Resolve(*level, &shot, lastTouchedBubble), false, false);
  // Follows Resolve, which takes the shot as an argument.
  DestroyBubble(&shot, true);
  ObjectPool* effectPool = nullptr;
  if (FxPool) {
    effectPool = BoosterKindOf(booster.Type).Effect == BoosterEffect::HorizontalBomb
                     ? FxPool->GetBoosterBubbleParticlePool(BoosterBubbleType::HorizontalBomb)
                     : FxPool->EnergyBubblePool;
  }
  PlaceEffect(effectPool, EffectPosition(shot));
  if (PlayerBubbles) PlayerBubbles->OnSpecialBubbleShot();
  // Cleared last, since EffectPosition above still reads it to choose between the shot's place and
  // the touched piece's.
  didBubbleCollideWithTop = false;
}

engine::Vector3 GameLogic::EffectPosition(const Bubble& shot) const {
  if (didBubbleCollideWithTop || !lastTouchedBubble) return shot.GetTransform().Position();
  return lastTouchedBubble->GetTransform().Position();
}

Bubble* GameLogic::RightMostTopRowBubble() const {
  std::vector<Bubble*> top = PieceLists::Row(*level, 0);
  return top.empty() ? nullptr : top.back();
}

void GameLogic::PlaceEffect(ObjectPool* pool, engine::Vector3 position) const {
  if (!pool) return;
  pool->GetObject()->GetTransform().SetPosition(position);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void GameLogic::DestroyTiles(const std::vector<Bubble*>& tiles, bool fall, bool transformVoids) {
  if (PlayerBubbles) PlayerBubbles->FillEnergyOrb();
  // Set before anything is destroyed: stones, voids and chained boosters consult it to leave alone
  // the pieces already in the batch. It holds the latest call's pieces only, so a nested or later
  // call replaces it.
  currentExplodingBubbles = tiles;
  std::vector<Bubble*> kept;
  for (Bubble* bubble : tiles) {
    if (fall) {
      DestroyBubbleFalling(bubble);
    } else {
      kept.push_back(bubble);
    }
  }
  // For falling pieces `kept` is empty and this schedules nothing, which is why the goal check and
  // the scroll follow separately below. An exploding batch does both from its last step.
  RingExplodeBubbles(SimulatedRingExplodeBubbles(kept), transformVoids);
  UpdateAvailableColors();
  if (fall) {
    CheckGoalsWhenSettled();
    if (GameScroll) GameScroll->PerformScroll();
  }
}

// Sorts the pieces by their distance from the centre. The argument is emptied along the way, and
// what remains in it afterwards was found on no ring.
std::vector<Bubble*> GameLogic::SimulatedRingExplodeBubbles(std::vector<Bubble*>& bubbles) {
  std::vector<Bubble*> ordered;
  if (bubbles.empty() || !level) return ordered;
  Bubble* centre = PlayerBubbles ? PlayerBubbles->LastShotBubble() : nullptr;
  if (!centre) centre = lastShotBubble ? lastShotBubble : bubbles.front();
  // A centre already gone from the board (popped earlier, or a special shot) keeps its old slot;
  // the piece now in that slot stands in for it, or ring 0 would never reach that piece.
  if (!IsOnBoard(*centre)) {
    if (Bubble* occupant = level->GetTile(centre->Row, centre->Column)) centre = occupant;
  }
  // A group may span the whole board, however tall: the rings go out as far as the board does.
  const int lastRadius = std::max<int>(kLastRingRadius, static_cast<int>(level->Tiles.size()) + level->Columns + 1);
  for (int radius = 0; radius <= lastRadius && !bubbles.empty(); ++radius) {
    for (Bubble* member : LevelUtils::GetRing(*level, centre, radius)) {
      auto it = std::find(bubbles.begin(), bubbles.end(), member);
      if (it == bubbles.end()) continue;
      bubbles.erase(it);
      ordered.push_back(member);
    }
  }
  if (!bubbles.empty()) {
    // Only pieces off the board's grid can be missed.
    engine::Log::Error(std::to_string(bubbles.size()) + " pieces to destroy lie on no ring of the board:");
    for (const Bubble* left : bubbles) engine::Log::Error(left ? Describe(*left) : std::string("none"));
  }
  return ordered;
}

void GameLogic::RingExplodeBubbles(const std::vector<Bubble*>& bubbles, bool transformVoids) {
  // The batch is pending until its last step has started what follows it (drops, a chain).
  if (!bubbles.empty()) ++pendingEffects;
  for (std::size_t i = 0; i < bubbles.size(); ++i) {
    Bubble* bubble = bubbles[i];
    const std::uint32_t incarnation = bubble->ActivationCount();
    // The timed steps act only on the piece they were built for, not on a later use of it.
    auto same = [bubble, incarnation] { return bubble->ActivationCount() == incarnation; };
    engine::Sequence sequence = engine::Sequence::Create();
    // Each piece has its own sequence. In a batch of 4 the last removal comes after 0.3 + 0.03 =
    // 0.33 s.
    sequence.SetTarget(&Owner()).AppendInterval(static_cast<float>(i) * kExplosionInterval);
    if (bubble->CanBeDestroyed()) {
      // An iced bubble skips the pop animation because DestroyBubble will take its ice and leave
      // the bubble in place.
      if (PieceAs<ColorBubble>(bubble) && !HasIce(bubble)) {
        sequence.AppendCallback([bubble, same] {
          if (!same()) return;
          bubble->Explode();
          engine::GameObject* visual = bubble->Owner().ChildCount() > 0 ? bubble->Owner().GetChild(0) : nullptr;
          if (visual && visual->ActiveInHierarchy()) PieceAnimation::SetTrigger(visual, "Explode");
        });
      }
      sequence.AppendInterval(kPopToRemoval);
      sequence.AppendCallback([this, bubble, same, transformVoids] {
        if (same()) DestroyBubble(bubble, transformVoids);
      });
    }
    // Outside the test above, so the closing steps run even when the last piece cannot be
    // destroyed.
    if (i + 1 == bubbles.size()) {
      sequence.AppendCallback([this] { RemoveFloatingBubbles(); });
      sequence.AppendCallback([this] {
        if (GameScroll) GameScroll->PerformScroll();
      });
      sequence.AppendCallback([this] { IsChainingBoosters = false; });
      sequence.AppendCallback([this] { StartVoidChainIfDue(); });
      // Must stay last. The floating search and the void chain raise their own counts first;
      // lowering this one earlier could bring the total to zero and judge the goals too soon.
      sequence.AppendCallback([this] { EndPendingEffect(); });
    }
  }
}

void GameLogic::DestroyBubble(Bubble* bubble, bool transformVoids) {
  if (!bubble || bubble->Owner().IsDestroyed() || bubble->IsBeingDestroyed) return;
  // A falling piece has already left the board and been counted.
  if (const Falling* falling = bubble->Owner().GetComponent<Falling>(); falling && falling->IsFalling()) return;
  // Set before the side effects below, which destroy further pieces and could come back to this
  // one.
  bubble->IsBeingDestroyed = true;
  const bool onBoard = IsOnBoard(*bubble);
  auto* colored = PieceAs<ColorBubble>(bubble);

  // A top-row piece frees the leaf of its column. Ice is excluded because the bubble then stays
  // where it is.
  if (onBoard && bubble->Row == 0 && leaves && !leaves->empty() && !HasIce(bubble) && bubble->Column >= 0 &&
      static_cast<std::size_t>(bubble->Column) < leaves->size() &&
      (*leaves)[static_cast<std::size_t>(bubble->Column)]) {
    DestroyLeaf(bubble->Column);
    EventManager::RaiseEvent(LeavesCollectedEvent(1));
  }

  if (colored) {
    if (colored->CoverType == CoverType::Ice) {
      // The ice takes this removal; the bubble stays, unscored.
      RemoveCover(colored->Owner());
      // Lowered again so that a later hit can remove the bubble itself.
      bubble->IsBeingDestroyed = false;
      return;
    }
    // Stones and voids are found through the bubble's neighbours, so this happens while it still
    // holds its slot.
    if (onBoard) DestroyStones(*colored);
    if (colored->CoverType == CoverType::Cloud) RemoveCover(colored->Owner());
    if (transformVoids && onBoard) MarkNewBubbles(TransformVoidBubbles(*colored));
    EventManager::RaiseEvent(BubblesCollectedEvent(colored->Type, 1));
    Play("Explode");
  }

  if (bubble->CanBeDestroyed() && FxPool) bubble->ShowExplosionFx(*FxPool);

  if (auto* booster = PieceAs<BoosterBubble>(bubble); booster && onBoard) {
    std::vector<Bubble*> chained;
    for (Bubble* piece : booster->Resolve(*level, lastShotBubble)) {
      // Pieces of the current batch already have their own scheduled removal; the booster adds
      // only the others.
      if (!InCurrentBatch(piece)) chained.push_back(piece);
    }
    DestroyTiles(chained, false, true);
    switch (booster->Type) {
      case BoosterBubbleType::Bomb: Play("Bomb"); break;
      case BoosterBubbleType::HorizontalBomb: Play("BombHorizontal"); break;
      case BoosterBubbleType::ColorBomb: Play("ColorBomb"); break;
    }
  }

  PoolReturn::ReturnToOwnPool(&bubble->Owner());
  // This and the scoring below still read the piece's slot and position after its return to the
  // pool, so that return must leave them intact.
  if (onBoard) ClearSlot(*bubble);
  OnBubbleExploded(*bubble);
}

void GameLogic::MarkNewBubbles(const std::vector<Bubble*>& made) {
  // Every new bubble is remembered, but a single group that is large enough is all it takes to
  // request the chain; ChainVoids examines the groups again after its delay.
  for (Bubble* piece : made) PieceLists::AppendOnce(newBubbles, piece);
  for (Bubble* piece : made) {
    if (static_cast<std::int32_t>(LevelUtils::GetMatches(*level, piece).size()) >=
        GameplayConstants::NumBubblesNeededForMatch) {
      shouldChainVoids = true;
      break;
    }
  }
}

void GameLogic::DestroyBubbleFalling(Bubble* bubble) {
  if (!bubble || bubble->Owner().IsDestroyed()) return;
  // Only a piece that still holds its slot can fall from it (an earlier batch may have taken it).
  if (!IsOnBoard(*bubble)) return;
  // A sticky piece is popped in place instead of dropping.
  if (IsSticky(bubble)) {
    DestroyBubble(bubble, true);
    Play("Sticky");
    return;
  }
  // Emptied before the fall starts, so the grid no longer counts the piece while it is still
  // visible on its way down.
  ClearSlot(*bubble);
  if (Falling* falling = bubble->Owner().GetComponent<Falling>()) falling->Fall();
  OnBubbleExploded(*bubble);
  if (auto* colored = PieceAs<ColorBubble>(bubble)) EventManager::RaiseEvent(BubblesCollectedEvent(colored->Type, 1));
}

void GameLogic::OnBubbleExploded(Bubble& bubble) {
  if (PieceAs<ZeriZediBubble>(&bubble)) EventManager::RaiseEvent(ZeriZediBubblesCollectedEvent(1));
  const std::int32_t points = GameConfig ? GameConfig->DefaultBubbleScore : 0;
  gameState->Score += points;
  if (GameUi) GameUi->UpdateScore(gameState->Score);
  // The score is already counted and shown by now; what follows is only the floating number at the
  // piece's position.
  if (!ScoreTextPool) return;
  engine::GameObject* text = ScoreTextPool->GetObject();
  text->GetTransform().SetPosition(bubble.GetTransform().Position());
  if (auto* scoreText = text->GetComponent<IScoreText>()) scoreText->Initialize(points);
}

void GameLogic::DestroyStones(Bubble& bubble) {
  // Collected first and destroyed afterwards, since destroying changes the board. Stones of the
  // current batch are left to their own turn.
  std::vector<Bubble*> stones;
  for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, &bubble)) {
    if (!InCurrentBatch(neighbour) && HasBlockerType(neighbour, BlockerBubbleType::Stone)) {
      PieceLists::AppendOnce(stones, neighbour);
    }
  }
  for (Bubble* stone : stones) {
    DestroyBubble(stone, true);
    Play("Stone");
  }
}

void GameLogic::RemoveCover(engine::GameObject& bubbleObject) {
  auto* colored = bubbleObject.GetComponent<ColorBubble>();
  if (!colored) return;
  const CoverType noted = colored->CoverType;
  const engine::Vector3 position = bubbleObject.GetTransform().Position();
  // The rules see the cover gone at once, while its object stays for another 0.1 s to play its
  // animation. The type and position are saved above because the delayed callback needs the values
  // from this moment.
  colored->CoverType = CoverType::None;
  if (noted == CoverType::Cloud) Play("Cloud");
  if (noted == CoverType::Ice) Play("Ice");
  engine::GameObject* cover = colored->Cover();
  if (!cover) return;
  engine::GameObject* owner = &bubbleObject;
  engine::Sequence::Create()
      .SetTarget(&Owner())
      .AppendCallback([cover] {
        if (cover->ActiveInHierarchy()) PieceAnimation::SetTrigger(cover, "Explode");
      })
      .AppendInterval(kCoverBreakDuration)
      .AppendCallback([this, cover, owner, noted, position] {
        if (FxPool) PlaceEffect(FxPool->GetCoverParticlePool(noted), position);
        // A bubble that went back to its pool meanwhile has returned its cover already.
        if (cover->Parent() == owner) PoolReturn::ReturnToOwnPool(cover);
      });
}

void GameLogic::DestroyLeaf(std::int32_t column) {
  if (!leaves || column < 0 || static_cast<std::size_t>(column) >= leaves->size()) return;
  // A reference into the list, so setting it to null below empties the entry itself and the leaf
  // cannot be counted again.
  engine::GameObject*& slot = (*leaves)[static_cast<std::size_t>(column)];
  if (!slot) return;
  PieceAnimation::SetTriggerInChildren(*slot, "Release");
  if (Leaf* leaf = slot->GetComponent<Leaf>()) leaf->Destroy();
  slot = nullptr;
  Play("Leaf");
}

void GameLogic::UpdateAvailableColors() {
  if (BubbleFactory && level) BubbleFactory->PostLevelInitialize(*level);
}

bool GameLogic::InCurrentBatch(const Bubble* bubble) const {
  return PieceLists::Contains(currentExplodingBubbles, bubble);
}

std::string GameLogic::Describe(const Bubble& bubble) const {
  return std::string(bubble.TypeName()) + " '" + bubble.Owner().Name() + "' at (" + std::to_string(bubble.Row) + ", " +
         std::to_string(bubble.Column) + ")";
}

// ---------------------------------------------------------------------------------------------
// Void chains and floating islands

std::vector<Bubble*> GameLogic::TransformVoidBubbles(ColorBubble& bubble) {
  // Voids of the current batch are left out, since they are about to be removed rather than
  // recoloured.
  std::vector<Bubble*> voids;
  for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, &bubble)) {
    if (HasBlockerType(neighbour, BlockerBubbleType::VoidBubble) && !InCurrentBatch(neighbour)) {
      PieceLists::AppendOnce(voids, neighbour);
    }
  }
  std::vector<Bubble*> made;
  // Without a factory there is nothing to put in their place, so the voids stay.
  if (!BubbleFactory) return made;
  for (Bubble* voidPiece : voids) {
    Bubble* fresh = BubbleFactory->CreateColorBubble(bubble.Type);
    fresh->GameLogic = this;
    fresh->GetTransform().SetPosition(voidPiece->GetTransform().Position());
    PlaceOnBoard(*fresh, voidPiece->Row, voidPiece->Column);
    made.push_back(fresh);
  }
  // Runs after the replacements are in the grid: position and slot were read from the voids while
  // they were still in use.
  for (Bubble* voidPiece : voids) {
    PoolReturn::ReturnToOwnPool(&voidPiece->Owner());
    if (FxPool) voidPiece->ShowExplosionFx(*FxPool);
    Play("Void");
  }
  return made;
}

void GameLogic::StartVoidChainIfDue() {
  if (!shouldChainVoids) return;
  // Lowered before the chain starts, so that voids changed during it can request another one.
  shouldChainVoids = false;
  IsChainingVoids = true;
  if (GameScreen) GameScreen->LockInput();
  // Chains can overlap. With two running, the first to finish lowers this to 1 and input stays
  // locked until the second is done.
  ++voidCounter;
  StartCoroutine(ChainVoids());
}

engine::Routine GameLogic::ChainVoids() {
  co_await engine::WaitForSeconds(GameplayConstants::VoidChainSpeed);
  std::vector<Bubble*> processed;
  // Works on a copy, so that a change to newBubbles during the loop cannot disturb it.
  const std::vector<Bubble*> candidates = newBubbles;
  for (Bubble* candidate : candidates) {
    // A void-born bubble destroyed since has no group on this board any more.
    if (!IsOnBoard(*candidate)) continue;
    std::vector<Bubble*> fresh;
    for (Bubble* member : LevelUtils::GetMatches(*level, candidate)) {
      // Two void-born bubbles may share a group. For a group of A, B and C with A and B as
      // candidates, A yields three fresh members and B none, so the group is destroyed once.
      if (!PieceLists::Contains(processed, member)) fresh.push_back(member);
      PieceLists::AppendOnce(processed, member);
    }
    if (static_cast<std::int32_t>(fresh.size()) >= GameplayConstants::NumBubblesNeededForMatch) {
      DestroyTiles(fresh, false, true);
    }
  }
  newBubbles.clear();
  // Keeps the chain counted, and the input locked, for a while after its explosions were
  // scheduled.
  co_await engine::WaitForSeconds(GameplayConstants::VoidChainFinishDelay);
  --voidCounter;
  if (voidCounter == 0) {
    IsChainingVoids = false;
    if (GameScreen) GameScreen->UnlockInput();
  }
  // The counter was lowered without a check of its own, so a goal check that waited for this chain
  // has to be run here.
  RunDueGoalCheck();
}

void GameLogic::RemoveFloatingBubbles() {
  // Raised before the routine starts and lowered at its end, which keeps the goals unjudged during
  // its waits.
  ++pendingEffects;
  StartCoroutine(RemoveFloatingBubblesRoutine());
}

engine::Routine GameLogic::RemoveFloatingBubblesRoutine() {
  std::vector<Bubble*> chosen;
  for (const std::vector<Bubble*>& island : LevelUtils::FindFloatingIslands(*level)) {
    // A sticky member holds up a floating group of two or more; a sticky piece floating alone is
    // removed like the rest.
    const bool held = island.size() >= 2 && std::any_of(island.begin(), island.end(), IsSticky);
    if (!held) chosen.insert(chosen.end(), island.begin(), island.end());
  }
  for (Bubble* bubble : chosen) {
    auto* blocker = PieceAs<BlockerBubble>(bubble);
    if (blocker && blocker->Type != BlockerBubbleType::IronBubble) {
      if (FxPool) blocker->ShowExplosionFx(*FxPool);
    } else if (PieceAs<ColorBubble>(bubble) && PieceAnimation::HasActiveAnimatorInChildren(bubble->Owner())) {
      PieceAnimation::SetTriggerInChildren(bubble->Owner(), "Falling");
    }
  }
  if (chosen.empty()) {
    // Nothing floats, so after one frame only the goal check is requested; it can run once this
    // routine's own count is released below.
    co_await engine::NextFrame();
    CheckGoalsWhenSettled();
  } else {
    co_await engine::WaitForSeconds(GameplayConstants::FloatingIslandsRemovalDelay);
    // The falling branch of DestroyTiles requests the goal check itself, and that request also
    // waits for the release below.
    DestroyTiles(chosen, true, true);
  }
  EndPendingEffect();
}

}  // namespace KorrinMirthbay
