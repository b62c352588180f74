/*
 * Plays a level from its text to its verdict without a window and records what the match engine
 * asks of its surroundings. The constructor wires GameLogic to the fakes, LoadBoard builds the
 * board and starts the game, Land brings a shot to rest through Bubble::Stop, and Step lets tweens
 * and delayed calls run. A scroll request passes from FakeGameScroll through a delayed call to
 * FakeGameScreen, which asks GameLogic whether a chain still holds the input lock. LoadBoard has
 * to come before Land, At and Occupied, because level is null until then.
 */
#pragma once
// A headless play field for match-engine scene tests: an engine with physics and tweens, a
// memory store, a seeded random source, a camera, the piece and effect pools with plain
// generated art, the factory and the match engine, and fakes of the play screen, the player's
// queue, the scroller and the score display. Boards are built from the tile rows of a level
// text; shots are placed next to a slot and landed by hand; the clock is stepped by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bubbles/Bubble.h"
#include "bubbles/BubbleFactory.h"
#include "bubbles/BubblePool.h"
#include "bubbles/ColorBubble.h"
#include "bubbles/FxPool.h"
#include "bubbles/IBubbleSprites.h"
#include "bubbles/Leaf.h"
#include "bubbles/PoolDirectoryBuilder.h"
#include "core/ListShuffle.h"
#include "core/ObjectPool.h"
#include "core/SoundPlayer.h"
#include "core/SoundSystem.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/StandardSystems.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "level/CollectLeavesGoal.h"
#include "level/FileUtils.h"
#include "level/Level.h"
#include "level/LevelInfo.h"
#include "level/LevelUtils.h"
#include "logic/GameConfiguration.h"
#include "logic/GameLogic.h"
#include "logic/IGameScreen.h"
#include "logic/IGameScroll.h"
#include "logic/IGameUi.h"
#include "logic/IPlayerBubbles.h"

namespace KorrinMirthbay::testing {

// One flat 64 x 64 sprite for everything.
class PlainSprites : public IBubbleSprites {
public:
  PlainSprites() : sprite(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64))) {}
  engine::SpritePtr ColorBubble(ColorBubbleType) const override { return sprite; }
  engine::SpritePtr ZeriZediBubble(ColorBubbleType) const override { return sprite; }
  engine::SpritePtr BoosterBubble(BoosterBubbleType) const override { return sprite; }
  engine::SpritePtr BlockerBubble(BlockerBubbleType) const override { return sprite; }
  engine::SpritePtr CollectableBubble(CollectableBubbleType) const override { return sprite; }
  engine::SpritePtr Cover(CoverType) const override { return sprite; }
  engine::SpritePtr PurchasableBoosterBubble(PurchasableBoosterBubbleType) const override { return sprite; }
  engine::SpritePtr EnergyBubble() const override { return sprite; }
  engine::SpritePtr Leaf() const override { return sprite; }
  engine::SpritePtr LeafMouth() const override { return sprite; }
  engine::SpritePtr LeafTears() const override { return sprite; }
  engine::SpritePtr Spark() const override { return sprite; }
  engine::Color ColorTint(ColorBubbleType) const override { return engine::Color::White(); }

private:
  engine::SpritePtr sprite;
};

// Stands in for the play screen: most calls are only counted, while the input lock, the shake and
// the restart act enough for GameLogic to run its course.
class FakeGameScreen : public IGameScreen {
public:
  // Not owned and may be null. UnlockInput and OnGameRestarted test it before use.
  GameLogic* Logic = nullptr;
  bool IsInputLocked = false;
  // Counts calls of LockInput only. A test that sets IsInputLocked directly leaves it unchanged.
  int Locks = 0;
  int Unlocks = 0;
  int LivesSpent = 0;
  int Continues = 0;
  int Restarts = 0;
  int LevelBuilds = 0;
  int LevelCompletedAnimations = 0;
  int WinPopups = 0;
  int OutOfBubblesPopups = 0;
  std::int32_t PlayedLevel = 1;
  std::vector<std::pair<int, float>> NeighbourPushes;  // row, strength
  std::vector<float> Shakes;

  void LockInput() override {
    IsInputLocked = true;
    ++Locks;
  }
  void UnlockInput() override {
    // Counted before the test below, so a call that is refused during a chain still shows up in
    // Unlocks.
    ++Unlocks;
    // A running booster or void chain owns the lock. Without this return a scroll that ends during
    // the chain would free the input too early.
    if (Logic && (Logic->IsChainingBoosters || Logic->IsChainingVoids)) return;
    IsInputLocked = false;
  }
  void MoveNeighbours(Bubble&, int row, float strength) override { NeighbourPushes.emplace_back(row, strength); }
  // Like the real shake: 0.15 s out and 0.2 s back before it reports its end.
  void ShakeBubble(Bubble&, engine::Vector3, float strength, std::function<void()> onFinished) override {
    Shakes.push_back(strength);
    engine::Tweens::DelayedCall(0.35f, std::move(onFinished));
  }
  std::int32_t PlayedLevelNum() const override { return PlayedLevel; }
  void SpendLife() override { ++LivesSpent; }
  void OnGameContinued() override { ++Continues; }
  void OnGameRestarted() override {
    ++Restarts;
    // The restart comes back into GameLogic here, so Reset runs while RestartGame is still waiting
    // for this call to return.
    if (Logic) Logic->Reset();
  }
  // Builds nothing: after a restart the pieces of the old board are still in their tiles, and
  // tests may look at them.
  void InitializeLevel() override { ++LevelBuilds; }
  void OpenLevelCompletedAnimation() override { ++LevelCompletedAnimations; }
  void OpenWinPopupAsync() override { ++WinPopups; }
  void OpenOutOfBubblesPopupAsync() override { ++OutOfBubblesPopups; }
};

// Stands in for the player's queue. BubblesLeft and Loaded are independent and no shot lowers
// them, so a test sets both to describe the supply it needs.
class FakePlayerBubbles : public IPlayerBubbles {
public:
  int BubblesLeft = 20;
  bool Loaded = true;
  // Set by LandPiece or by a test, and null until then. The queue does not own the bubble.
  Bubble* LastShot = nullptr;
  engine::Vector3 LastDir{0.0f, 1.0f, 0.0f};
  int OrbFills = 0;
  int SpecialShots = 0;
  int GameEnds = 0;
  int GameContinues = 0;
  int EndSequences = 0;

  void FillEnergyOrb() override { ++OrbFills; }
  void OnSpecialBubbleShot() override { ++SpecialShots; }
  void OnGameEnded() override { ++GameEnds; }
  void OnGameContinued() override { ++GameContinues; }
  void PlayEndOfGameSequence() override { ++EndSequences; }
  int NumBubblesLeft() const override { return BubblesLeft; }
  bool HasBubblesLeftToShoot() const override { return Loaded; }
  Bubble* LastShotBubble() const override { return LastShot; }
  engine::Vector3 LastShotDir() const override { return LastDir; }
};

// Like the real scroller: one scroll 0.5 s after the latest request, which releases the lock.
class FakeGameScroll : public IGameScroll {
public:
  IGameScreen* Screen = nullptr;
  int Requests = 0;
  int Scrolls = 0;

  void PerformScroll() override {
    ++Requests;
    // A new request replaces the waiting one. Requests at 0 s and 0.3 s give Requests 2 but a
    // single scroll at 0.8 s.
    pending.Kill();
    // The callback captures this, so the scroller has to outlive the engine that runs the delayed
    // call. The member order of MatchFixture sees to that.
    pending = engine::Tweens::DelayedCall(0.5f, [this] {
      ++Scrolls;
      if (Screen) Screen->UnlockInput();
    });
  }

private:
  engine::Tween pending;
};

class FakeGameUi : public IGameUi {
public:
  std::int32_t ShownScore = 0;
  int Updates = 0;
  void UpdateScore(std::int32_t score) override {
    ShownScore = score;
    ++Updates;
  }
};

class MatchFixture : public ::testing::Test {
protected:
  static constexpr float kTileWidth = 0.5f;
  static constexpr float kTileHeight = 0.5f;
  // One step of the hand-driven clock in seconds. Times read in a test are exact only to this
  // grid, hence tolerances such as kFrame * 1.5.
  static constexpr float kFrame = 0.01f;

  MatchFixture() {
    // The systems go in before the first object is created, with no render target, so nothing is
    // drawn to a window.
    engine::InstallStandardSystems(engine, {engine::RenderTarget::None, false});
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->AddComponent<engine::Camera>(5.0f, true);

    root = engine::GameObject::Create("PlayScreen");
    PieceLook look;
    look.Diameter = kTileWidth;
    bubblePool = &PoolDirectoryBuilder::BuildBubblePool(*root, sprites, look);
    fxPool = &PoolDirectoryBuilder::BuildFxPool(*root, sprites);
    for (ObjectPool* pool : fxPool->AllPools()) pool->Initialize();

    engine::GameObject* soundObject = engine::GameObject::Create("Sound", root);
    // The sound service needs a SoundSystem component, which exists only from here on. That is why
    // soundInstall is an optional and not set up in the member list.
    soundInstall.emplace(soundObject->AddComponent<SoundSystem>());

    engine::GameObject* logicObject = engine::GameObject::Create("GameLogic", root);
    logic = &logicObject->AddComponent<GameLogic>();
    factory = &logicObject->AddComponent<BubbleFactory>();
    factory->BubblePool = bubblePool;
    // Factory and match engine need each other. The factory gets its pointer here and the engine
    // gets the factory through Wire, after both components exist.
    factory->GameLogic = logic;

    // Ten points per bubble is the basis of the scores in the tests: three pops give 30.
    config.DefaultBubbleScore = 10;
    config.NumExtraBubbles = 5;
    screen.Logic = logic;
    scroll.Screen = &screen;
    logic->Wire({.GameConfig = &config,
                 .GameScreen = &screen,
                 .GameScroll = &scroll,
                 .PlayerBubbles = &queue,
                 .BubbleFactory = factory,
                 .GameUi = &ui,
                 .FxPool = fxPool,
                 .ScoreTextPool = nullptr});
  }

  // Builds the board of a level text's tile rows ("SIZE columns/rows" and the rows), with a
  // leaf above every top-row column when withLeaves.
  // Unless keepGoals, a goal no shot reaches keeps the level playing.
  void LoadBoard(const std::string& levelText, bool withLeaves = false, bool keepGoals = false) {
    info = FileUtils::ProcessSrcDataFromString(levelText, "test level");
    if (!keepGoals) {
      auto unreachable = std::make_unique<CollectLeavesGoal>();
      unreachable->Amount = 1000;
      info.Goals.push_back(std::move(unreachable));
    }
    factory->PreLevelInitialize(info);
    level = std::make_unique<Level>(info.Rows, info.Columns);
    // For a board of 5 columns and 2 rows this gives a width of 0.5 * 5 * 0.91 = 2.275 and a
    // height of 0.5 * 2 * 0.85 = 0.85.
    const ScreenLayoutInfo layout{kTileWidth, kTileHeight, kTileWidth * static_cast<float>(info.Columns) * 0.91f,
                                  kTileHeight * static_cast<float>(info.Rows) * 0.85f};
    positions.assign(static_cast<std::size_t>(info.Rows) + 1, {});
    // Runs one row past the board, so the slots directly below the last row have a position too. A
    // board of 2 rows gets three rows of positions.
    for (int r = 0; r <= info.Rows; ++r) {
      for (int c = 0; c < info.Columns; ++c) {
        positions[static_cast<std::size_t>(r)].push_back(LevelUtils::CalculatePosition(layout, r, c));
      }
    }
    for (int r = 0; r < info.Rows; ++r) {
      for (int c = 0; c < level->RowWidth(r); ++c) {
        Bubble* piece =
            factory->CreateBubble(info.Tiles[static_cast<std::size_t>(r)].Tiles[static_cast<std::size_t>(c)]);
        // A tile code without a piece, such as 0, leaves its slot empty.
        if (!piece) continue;
        // The piece's own row and column must agree with the tile it is stored in below, since
        // both are used to find it.
        piece->Row = r;
        piece->Column = c;
        piece->GetTransform().SetPosition(positions[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        level->Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = piece;
      }
    }
    // One entry per column, null where no leaf hangs. The vector is cleared this way even without
    // leaves, so none remain from an earlier board.
    leaves.assign(static_cast<std::size_t>(info.Columns), nullptr);
    if (withLeaves) {
      for (int c = 0; c < level->RowWidth(0); ++c) {
        engine::GameObject* leaf = bubblePool->LeafPool->GetObject();
        // A leaf from the pool is given its effect pool by hand before the match engine gets to
        // see it.
        leaf->GetComponent<Leaf>()->FxPool = fxPool;
        leaf->GetTransform().SetPosition(positions[0][static_cast<std::size_t>(c)] +
                                         engine::Vector2{0.0f, kTileHeight});
        leaves[static_cast<std::size_t>(c)] = leaf;
      }
    }
    // Runs only after the tiles are filled, as the counterpart of PreLevelInitialize, which comes
    // before the first piece is made.
    factory->PostLevelInitialize(*level);
    logic->SetGameInfo(*level, info, layout, positions, leaves);
    // Starting the game spends a life, so LivesSpent is already 1 when the test body goes on.
    logic->StartGame();
  }

  Bubble* At(int row, int column) const { return level->GetTile(row, column); }
  template <class T>
  T* At(int row, int column) const {
    // Gives null for an empty slot and also for a piece of another kind, so a non-null result
    // proves both presence and type.
    return dynamic_cast<T*>(At(row, column));
  }

  // A shot of the tile code's kind, lying just below (row, column), that has touched the piece
  // at touchedRow, touchedColumn. The shot counts as the player's last launch.
  Bubble* Land(int tile, int row, int column, int touchedRow, int touchedColumn) {
    Bubble* shot = factory->CreateBubble(tile);
    return LandPiece(*shot, row, column, touchedRow, touchedColumn);
  }

  Bubble* LandPiece(Bubble& shot, int row, int column, int touchedRow, int touchedColumn) {
    engine::Vector2 target = SlotPosition(row, column);
    // The shot lies 0.05 below the slot's centre, a tenth of the tile height, so the wanted slot
    // is clearly the nearest one.
    shot.GetTransform().SetPosition(target + engine::Vector2{0.0f, -0.05f});
    shot.Shoot({0.0f, 1.0f});
    // Recorded before Stop, because the landing starts inside that call and can ask the queue for
    // the last shot.
    queue.LastShot = &shot;
    Bubble* touched = At(touchedRow, touchedColumn);
    // ASSERT_NE is not possible in a function that returns a value, so a missing piece is reported
    // here and the landing is then skipped.
    EXPECT_NE(touched, nullptr) << "no piece to touch at " << touchedRow << ", " << touchedColumn;
    if (touched) shot.Stop(touched);
    return &shot;
  }

  engine::Vector2 SlotPosition(int row, int column) const {
    // Takes the layout from the match engine and computes the position, so it also works for rows
    // below the loaded board.
    return LevelUtils::CalculatePosition(logic->LayoutInfo(), row, column);
  }

  void Step(double seconds) {
    // Adding 0.5 before the cut rounds to the nearest frame: 0.45 s gives 45 frames, while 0.004 s
    // gives none.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }

  // Names of the sounds requested so far (the test sound system knows none and says so).
  std::vector<std::string> Sounds() const {
    static const std::string prefix = "There is no sound named ";
    std::vector<std::string> names;
    for (const auto& entry : log.Entries()) {
      // rfind with position 0 matches only at the start of the message. What follows the prefix is
      // the name, so the message must end with it.
      if (entry.Message.rfind(prefix, 0) == 0) names.push_back(entry.Message.substr(prefix.size()));
    }
    return names;
  }
  int SoundCount(const std::string& name) const {
    auto names = Sounds();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  int Occupied() const {
    int count = 0;
    // Uses the current row count, so pieces in rows added by landings are included.
    for (int r = 0; r < level->Rows; ++r) {
      for (int c = 0; c < level->RowWidth(r); ++c) count += At(r, c) ? 1 : 0;
    }
    return count;
  }

  // Declared before the engine so that they outlive every object and tween that calls them.
  FakeGameScreen screen;
  FakePlayerBubbles queue;
  FakeGameScroll scroll;
  FakeGameUi ui;
  GameConfiguration config;
  // Members are destroyed in reverse order, so the installation below ends before the store it was
  // given.
  engine::MemoryStore store;
  // Every process-wide service the fixture sets ends with it, before the next test starts.
  engine::Prefs::Installation storeInstall{store};
  // Fixed seeds here and for the shuffle make each test draw the same sequence, whatever ran
  // before it.
  engine::Random::SeedScope randomSeed{7};
  ListShuffle::SeedScope shuffleSeed{7};
  std::optional<SoundPlayer::Installation> soundInstall;
  // Declared before the engine, so messages logged while the engine is torn down still have a
  // place to go.
  engine::CaptureSink log;
  PlainSprites sprites;
  LevelInfo info;
  std::unique_ptr<Level> level;
  GameLogic::TilePositions positions;
  GameLogic::LeafSlots leaves;
  // Declared after the things its objects point to, so it is destroyed first and takes its objects
  // and tweens with it.
  engine::Engine engine;
  // This pointer and the four below point into objects the engine holds. The fixture does not
  // delete them.
  engine::GameObject* root = nullptr;
  BubblePool* bubblePool = nullptr;
  FxPool* fxPool = nullptr;
  BubbleFactory* factory = nullptr;
  GameLogic* logic = nullptr;
};

}  // namespace KorrinMirthbay::testing
