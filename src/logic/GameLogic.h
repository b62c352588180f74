#pragma once
// The match engine of the play screen: settles each landed shot into the board, sets off what
// it touches, destroys bubbles in timed batches with every rule of the special pieces, drops
// what is left hanging, runs void chains, keeps the game state and decides win and loss.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bubbles/IBubbleBoard.h"
#include "core/OwnerWritable.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "level/ScreenLayoutInfo.h"
#include "logic/GameState.h"
#include "logic/WinResult.h"

namespace engine {
class GameObject;
}

namespace KorrinMirthbay {

class Bubble;
class BubbleFactory;
class ColorBubble;
class FxPool;
class GameConfiguration;
class IGameScreen;
class IGameScroll;
class IGameUi;
class IPlayerBubbles;
class Level;
class LevelInfo;
class ObjectPool;
class PurchasableBoosterBubble;

// Every collaborator of the match engine in one aggregate, so that a scene wires it in one
// place; the engine keeps them as its own fields, and Start reports in the log the ones a
// scene forgot.
struct GameLogicReferences {
  const GameConfiguration* GameConfig = nullptr;
  IGameScreen* GameScreen = nullptr;
  IGameScroll* GameScroll = nullptr;
  IPlayerBubbles* PlayerBubbles = nullptr;
  KorrinMirthbay::BubbleFactory* BubbleFactory = nullptr;
  IGameUi* GameUi = nullptr;
  KorrinMirthbay::FxPool* FxPool = nullptr;
  ObjectPool* ScoreTextPool = nullptr;
};

class GameLogic : public engine::Component, public IBubbleBoard, public GameLogicReferences {
public:
  using TilePositions = std::vector<std::vector<engine::Vector2>>;
  using LeafSlots = std::vector<engine::GameObject*>;

  GameLogic();
  ~GameLogic() override;

  using References = GameLogicReferences;
  void Wire(const References& references);
  // The names of the collaborators not wired yet, in field order; empty when complete.
  std::vector<std::string> MissingReferences() const;

  bool GameStarted = false;
  // The verdict of the attempt: read by everyone, written only by the match engine.
  OwnerWritable<bool, GameLogic> GameWon;
  OwnerWritable<bool, GameLogic> GameLost;
  // Read by the play screen's input unlock; cleared at the end of every ring explosion.
  bool IsChainingBoosters = false;
  // A void chain runs; the play screen keeps input locked meanwhile.
  bool IsChainingVoids = false;

  // What the won attempt earned, set at the verdict; empty until a win and after a reset.
  const std::optional<WinResult>& GetWinResult() const { return winResult; }

  KorrinMirthbay::GameState& GetGameState() { return *gameState; }
  const KorrinMirthbay::GameState& GetGameState() const { return *gameState; }

  // ---- Level life cycle ----
  // The board, its description and layout, the tile positions and the leaves, kept by the
  // play screen and shared with this engine for as long as the level is played.
  void SetGameInfo(Level& lvl, LevelInfo& lvlInfo, ScreenLayoutInfo layoutInfo, TilePositions& positions,
                   LeafSlots& levelLeaves);
  // Back to the prepared state for a restart; also ends what the old board still had running.
  void Reset();
  // Spends a life and accepts shots.
  void StartGame();
  void Start() override;
  void EndGame();
  // After a paid continue: play goes on with the counters reached so far.
  void ContinueGame();
  // Rebuilds the level in the same scene and starts it again (spending a life).
  void RestartGame();
  // Decides between a win, a loss for want of bubbles, and play on.
  void CheckGoals();
  // The shot's own check: run by CheckGoals once no batch, drop or void chain is pending, so a
  // chained batch still collecting a goal is counted before the verdict.
  void CheckGoalsWhenSettled();

  // ---- Shot resolution ----
  // A shot stopped against a board piece.
  void HandleMatches(Bubble& shotColorBubble, Bubble& touchedBubble) override;
  // A shot reached the top edge without touching a piece.
  void HandleTopRowMatches(Bubble& bubble);
  // Settles the shot into the nearest free tile around (touchedRow, touchedColumn).
  void HandleMatches(Bubble& shotColorBubble, std::int32_t touchedRow, std::int32_t touchedColumn);
  // Resolves a settled shot: touched boosters, clouds, its colour group, special shots.
  void RunPostShootingLogic(Bubble& shotColorBubble);
  bool ResolveTouchedBoosterBubbles(Bubble& shotBubble);
  void ResolveTouchedClouds(Bubble& shotBubble);
  // Prisms the shot lands against, and the prisms joined to them, become bubbles of its colour.
  void PaintTouchedPrisms(ColorBubble& shot);

  // ---- Destruction ----
  // One batch: dropped at once (fall) or exploded in rings around the last shot.
  void DestroyTiles(const std::vector<Bubble*>& tiles, bool fall, bool transformVoids);
  // The explosion order: ring by ring around the last shot; `bubbles` is emptied of what it
  // places. Pieces farther than the last ring are left out, with a log line each.
  std::vector<Bubble*> SimulatedRingExplodeBubbles(std::vector<Bubble*>& bubbles);
  void RingExplodeBubbles(const std::vector<Bubble*>& bubbles, bool transformVoids);
  // Removes one piece in place with every rule of covers, leaves, stones, voids and boosters.
  void DestroyBubble(Bubble* bubble, bool transformVoids);
  void DestroyBubbleFalling(Bubble* bubble);
  // Score, score text and the collectables event of a piece that left the board.
  void OnBubbleExploded(Bubble& bubble);
  void DestroyStones(Bubble& bubble);
  void CheckForBlockers(Bubble& bubble) { DestroyStones(bubble); }
  void RemoveCover(engine::GameObject& bubbleObject);
  void DestroyLeaf(std::int32_t column);
  // The colours offered to the player follow the board.
  void UpdateAvailableColors();

  // ---- Void chains and floating islands ----
  std::vector<Bubble*> TransformVoidBubbles(ColorBubble& bubble);
  // Starts the drop of the groups that no longer hang from the top row.
  void RemoveFloatingBubbles();

  // True when the board slot at the piece's Row and Column holds this very piece. Only such a
  // piece may change the board: pooled pieces keep the slot of their last placement.
  bool IsOnBoard(const Bubble& bubble) const override;

  // Read-only views for the play screen, its tests and diagnostics.
  const std::vector<Bubble*>& CurrentExplodingBubbles() const { return currentExplodingBubbles; }
  const std::vector<Bubble*>& NewBubbles() const { return newBubbles; }
  std::int32_t VoidCounter() const { return voidCounter; }
  // Batches and drops under way whose end still leads to a goal check.
  std::int32_t PendingEffects() const { return pendingEffects; }
  bool ShouldChainVoids() const { return shouldChainVoids; }
  bool DidBubbleCollideWithTop() const { return didBubbleCollideWithTop; }
  Bubble* LastShotBubble() const { return lastShotBubble; }
  Bubble* LastTouchedBubble() const { return lastTouchedBubble; }
  Level* GetLevel() const { return level; }
  ScreenLayoutInfo LayoutInfo() const { return layout; }

  const char* TypeName() const override { return "GameLogic"; }

private:
  struct Landing {
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    engine::Vector2 Position;
  };

  bool FindLanding(const Bubble& shot, std::int32_t touchedRow, std::int32_t touchedColumn, Landing& landing) const;
  // The nearest free slot that hangs from the board (row 0 or next to a piece); used when the
  // touched tile has no free neighbour, so that no shot is ever left unresolved.
  Landing NearestFreeTile(engine::Vector2 from) const;
  // Moves the shot into the landing tile (growing the board when the tile is below it), nudges
  // its neighbours and resolves the shot once it is there.
  void SettleShot(Bubble& shotColorBubble, const Landing& landing);
  engine::Vector2 TilePosition(std::int32_t row, std::int32_t column) const;
  void PlaceOnBoard(Bubble& bubble, std::int32_t row, std::int32_t column);
  void ClearSlot(const Bubble& bubble);
  void ResolveSpecialShot(Bubble& shot);
  void ResolvePurchasableBooster(PurchasableBoosterBubble& booster);
  void PlaceEffect(ObjectPool* pool, engine::Vector3 position) const;
  engine::Vector3 EffectPosition(const Bubble& shot) const;
  Bubble* RightMostTopRowBubble() const;
  bool InCurrentBatch(const Bubble* bubble) const;
  void MarkNewBubbles(const std::vector<Bubble*>& made);
  void StartVoidChainIfDue();
  void EndPendingEffect();
  void RunDueGoalCheck();
  engine::Routine ChainVoids();
  engine::Routine RemoveFloatingBubblesRoutine();
  void Win();
  void StoreProgressOfWin(const WinResult& result);
  std::string Describe(const Bubble& bubble) const;

  std::unique_ptr<KorrinMirthbay::GameState> gameState;
  std::vector<Bubble*> newBubbles;
  std::optional<WinResult> winResult;
  bool shouldChainVoids = false;
  std::int32_t voidCounter = 0;
  std::int32_t pendingEffects = 0;
  bool goalCheckDue = false;
  std::vector<Bubble*> currentExplodingBubbles;
  Level* level = nullptr;
  LevelInfo* levelInfo = nullptr;
  ScreenLayoutInfo layout;
  TilePositions* tilePositions = nullptr;
  LeafSlots* leaves = nullptr;
  Bubble* lastShotBubble = nullptr;
  Bubble* lastTouchedBubble = nullptr;
  bool didBubbleCollideWithTop = false;
};

}  // namespace KorrinMirthbay
