#pragma once
// The screen of the play scene: builds the selected level on screen (tile layout, camera,
// top line, leaves), wires the match engine, the queue and the scroller, holds the input
// lock, gives landing feedback, opens the play screen's popups and rebuilds on a restart.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bubbles/BubbleTypes.h"
#include "core/OwnerWritable.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "level/Level.h"
#include "level/LevelInfo.h"
#include "logic/IGameScreen.h"
#include "ui/BaseScreen.h"

namespace engine {
class Camera;
class Image;
class Sequence;
class Transform;
}  // namespace engine

namespace KorrinMirthbay {

class Bubble;
class BubbleFactory;
class BubblePool;
class CheckForFreeLives;
class CoinsSystem;
class Fox;
class FxPool;
class GameConfiguration;
class GameLogic;
class GameScroll;
class LevelGoalsWidget;
class ScoreWidget;
class ObjectPool;
class PlayerBubbles;
class Shooter;

class GameScreen : public BaseScreen, public IGameScreen {
public:
  static constexpr float TileSize = 0.598f;
  // A device whose diagonal is at least this many inches is laid out as a tablet.
  static constexpr float TabletDiagonalInches = 7.0f;

  // Every collaborator in one aggregate, so that a scene wires the play screen in one place;
  // Start reports in the log the ones a scene forgot. The coin balance is optional: without it
  // the continue offer charges the store directly.
  struct References {
    const GameConfiguration* GameConfig = nullptr;
    KorrinMirthbay::GameLogic* GameLogic = nullptr;
    KorrinMirthbay::GameScroll* GameScroll = nullptr;
    KorrinMirthbay::Shooter* Shooter = nullptr;
    KorrinMirthbay::BubbleFactory* BubbleFactory = nullptr;
    KorrinMirthbay::BubblePool* BubblePool = nullptr;
    KorrinMirthbay::FxPool* FxPool = nullptr;
    ObjectPool* ScoreTextPool = nullptr;
    KorrinMirthbay::PlayerBubbles* PlayerBubbles = nullptr;
    engine::GameObject* TopCanvas = nullptr;
    KorrinMirthbay::Fox* Fox = nullptr;
    engine::Camera* MainCamera = nullptr;
    CheckForFreeLives* FreeLivesChecker = nullptr;
    KorrinMirthbay::ScoreWidget* ScoreWidget = nullptr;
    KorrinMirthbay::LevelGoalsWidget* LevelGoalsWidget = nullptr;
    KorrinMirthbay::CoinsSystem* CoinsSystem = nullptr;
  };
  void Wire(const References& references);
  // The names of the required collaborators not wired yet, in field order; empty when complete.
  std::vector<std::string> MissingReferences() const;

  std::int32_t LevelNum = 1;
  // Collaborators, wired when the scene is built.
  const GameConfiguration* GameConfig = nullptr;
  KorrinMirthbay::GameLogic* GameLogic = nullptr;
  KorrinMirthbay::GameScroll* GameScroll = nullptr;
  KorrinMirthbay::Shooter* Shooter = nullptr;
  KorrinMirthbay::BubbleFactory* BubbleFactory = nullptr;
  KorrinMirthbay::BubblePool* BubblePool = nullptr;
  KorrinMirthbay::FxPool* FxPool = nullptr;
  ObjectPool* ScoreTextPool = nullptr;
  engine::Template TopLineTemplate;
  KorrinMirthbay::PlayerBubbles* PlayerBubbles = nullptr;
  engine::Image* BackgroundImage = nullptr;
  engine::GameObject* TopCanvas = nullptr;
  engine::Template LevelCompletedAnimationTemplate;
  // The score bar and the goal bar, filled at every level setup.
  KorrinMirthbay::ScoreWidget* ScoreWidget = nullptr;
  KorrinMirthbay::LevelGoalsWidget* LevelGoalsWidget = nullptr;
  // The scene's life clock, which spends a life as a level starts.
  CheckForFreeLives* FreeLivesChecker = nullptr;
  // The game's coin balance, for the continue offer; none charges the store directly.
  KorrinMirthbay::CoinsSystem* CoinsSystem = nullptr;
  // Read by everyone, written only through LockInput and UnlockInput.
  OwnerWritable<bool, GameScreen> IsInputLocked;

  // Runs after the score and goal bars are filled at every level setup (content lays them out).
  std::function<void(const LevelInfo&, const std::vector<ObjectPool*>& levelColors)> OnLevelPrepared;
  // Tells the player that the level text could not be read (level number, what was wrong).
  std::function<void(std::int32_t, const std::string&)> OnLevelLoadFailed;
  // The booster buttons are initialised once the first level is built.
  std::function<void(const LevelInfo&)> OnBoostersInitialize;
  // A level description to play instead of the stored or numbered level (a level file).
  std::optional<LevelInfo> PresetLevel;
  // With false the game starts at once instead of after the goals popup (headless play).
  bool ShowGoalsPopup = true;

  void Start() override;
  // Closing the game mid-attempt costs a life, so that quitting cannot dodge a loss; an attempt
  // already decided (won, or given up with the lose popup due) costs nothing.
  void OnApplicationQuit() override;
  // The attempt is over: won, or lost for good once the player turned the continue down.
  bool IsAttemptDecided() const;
  void AdjustScreenForPad();
  static bool IsTablet(int widthPixels, int heightPixels, float dpi);
  void InitializeObjectPools();
  void ResetObjectPools();
  void InitializeLevel() override;
  void LoadLevel(std::int32_t levelNum);
  void CreateLevel();
  void DrawTopLine();
  void DrawTopLeaves();
  bool HasLeavesGoal() const;
  float GetTopRowHeight() const;

  void LockInput() override { IsInputLocked = true; }
  void UnlockInput() override;
  bool CanPlayerShoot() const;

  void MoveNeighbours(Bubble& shotColorBubble, int row, float strength) override;
  void ShakeBubble(Bubble& bubble, engine::Vector3 offsetDir, float strength,
                   std::function<void()> onFinished) override;

  void OnPauseButtonPressed();
  // Back with no popup open pauses the game; Space swaps the held bubble with the next one.
  void OnBackPressed() override;
  void OnKeyDown(engine::Key key) override;
  void OpenCoinsPopup();
  void OpenLevelCompletedAnimation() override;
  void CloseLevelCompletedAnimation();
  void OpenTopCanvas();
  void CloseTopCanvas();
  void ApplyBooster(PurchasableBoosterBubbleType boosterBubbleType);
  void OnGameRestarted() override;
  void PenalizePlayer() {}
  void SpendLife() override;
  void OnGameContinued() override;
  // The end of an attempt: each Async operation waits its delay on this screen, then opens
  // the popup; the others open it at once.
  void OpenWinPopupAsync() override;
  void OpenOutOfBubblesPopupAsync() override;
  void OpenLosePopupAsync();
  void OpenWinPopup();
  void OpenOutOfBubblesPopup();
  void OpenLosePopup();
  // Opens the popup at path, or logs an error and does nothing when this build has none.
  bool OpenPopupIfPresent(const std::string& path);
  // The number the level was started under: its stars and best score are stored under it.
  std::int32_t PlayedLevelNum() const override { return playedLevelNum; }

  // The level as built, for the other components and tests.
  Level* GetLevel() const { return level.get(); }
  LevelInfo* GetLevelInfo() const { return levelInfo.get(); }
  std::vector<std::vector<engine::Vector2>>& TilePositions() { return tilePositions; }
  std::vector<engine::GameObject*>& Leaves() { return leaves; }
  engine::GameObject* TopLine() const { return topLine; }
  float TileWidth() const { return tileWidth; }
  float TileHeight() const { return tileHeight; }
  float TotalWidth() const { return totalWidth; }
  float TotalHeight() const { return totalHeight; }
  float AnchorY() const { return anchorY; }
  bool LevelLoadFailed() const { return levelLoadFailed; }
  KorrinMirthbay::Fox* Fox() const { return fox; }
  engine::Camera* MainCamera() const { return mainCamera; }
  const char* TypeName() const override { return "GameScreen"; }

private:
  engine::Routine OpenAfter(float delay, void (GameScreen::*open)());
  std::int32_t playedLevelNum = 1;
  void StartWithoutGoalsPopup();

  float tileWidth = TileSize;
  float tileHeight = TileSize;
  float totalWidth = 0.0f;
  float totalHeight = 0.0f;
  float anchorY = 0.0f;  // world y the board hangs from, set when the board is built
  float topRowLowered = 0.0f;
  bool attemptGivenUp = false;  // the continue was turned down; the lose popup follows  // how far the board came down
                                // to keep its top row below the top bar
  std::unique_ptr<Level> level;
  std::unique_ptr<LevelInfo> levelInfo;
  std::vector<std::vector<engine::Vector2>> tilePositions;
  engine::GameObject* topLine = nullptr;
  std::vector<engine::GameObject*> leaves;
  engine::GameObject* levelCompletedAnimation = nullptr;
  engine::Vector3 bubblePos{};
  bool levelLoadFailed = false;
  KorrinMirthbay::Fox* fox = nullptr;
  // The camera the board is laid out for; the main camera when the scene wires none.
  engine::Camera* mainCamera = nullptr;
  // Decorations a tablet layout moves; this scene has none, so they stay unset.
  engine::Transform* witchTransform = nullptr;
  engine::Transform* catTransform = nullptr;
  engine::Transform* gaeItemTransform = nullptr;
};

}  // namespace KorrinMirthbay
