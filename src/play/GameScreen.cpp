/*
 * Runs the play screen: it loads a level, builds its board, hands the board to the game logic and
 * the scroll, and opens the popups around play. Start prepares the pools and the level, then
 * either shows the goals popup or starts the game directly. The level data, tile positions and
 * leaves live here and are passed on once the board exists. Input is held back by one shared lock,
 * which pausing takes and UnlockInput releases. OnGameRestarted clears the board's state so that
 * InitializeLevel can fill it again.
 */
#include "play/GameScreen.h"

#include <cmath>
#include <string>

#include "bubbles/BubbleCover.h"
#include "bubbles/BubbleFactory.h"
#include "bubbles/BubblePool.h"
#include "bubbles/ColorBubble.h"
#include "bubbles/FxPool.h"
#include "bubbles/GameplayConstants.h"
#include "bubbles/Leaf.h"
#include "bubbles/PoolReturn.h"
#include "core/BoosterKinds.h"
#include "core/ObjectPool.h"
#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "economy/CheckForFreeLives.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "level/Bubble.h"
#include "level/CollectLeavesGoal.h"
#include "level/FileUtils.h"
#include "level/LevelFormatError.h"
#include "level/LevelUtils.h"
#include "logic/GameLogic.h"
#include "logic/LevelGoalsWidget.h"
#include "logic/ScoreWidget.h"
#include "play/BoardBuilder.h"
#include "play/GameScroll.h"
#include "play/LevelGoalsPopup.h"
#include "play/LosePopup.h"
#include "play/OutOfBubblesPopup.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"
#include "play/TopBound.h"
#include "play/WinPopup.h"
#include "ui/PausePopup.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay {

void GameScreen::Wire(const References& references) {
  GameConfig = references.GameConfig;
  GameLogic = references.GameLogic;
  GameScroll = references.GameScroll;
  Shooter = references.Shooter;
  BubbleFactory = references.BubbleFactory;
  BubblePool = references.BubblePool;
  FxPool = references.FxPool;
  ScoreTextPool = references.ScoreTextPool;
  PlayerBubbles = references.PlayerBubbles;
  TopCanvas = references.TopCanvas;
  fox = references.Fox;
  mainCamera = references.MainCamera;
  FreeLivesChecker = references.FreeLivesChecker;
  ScoreWidget = references.ScoreWidget;
  LevelGoalsWidget = references.LevelGoalsWidget;
  CoinsSystem = references.CoinsSystem;
}

// CoinsSystem is not among the names checked, so a scene wired without it gets no warning for it.
std::vector<std::string> GameScreen::MissingReferences() const {
  std::vector<std::string> missing;
  auto check = [&missing](const void* reference, const char* name) {
    if (!reference) missing.emplace_back(name);
  };
  check(GameConfig, "GameConfig");
  check(GameLogic, "GameLogic");
  check(GameScroll, "GameScroll");
  check(Shooter, "Shooter");
  check(BubbleFactory, "BubbleFactory");
  check(BubblePool, "BubblePool");
  check(FxPool, "FxPool");
  check(ScoreTextPool, "ScoreTextPool");
  check(PlayerBubbles, "PlayerBubbles");
  check(TopCanvas, "TopCanvas");
  check(fox, "Fox");
  check(mainCamera, "MainCamera");
  check(FreeLivesChecker, "FreeLivesChecker");
  check(ScoreWidget, "ScoreWidget");
  check(LevelGoalsWidget, "LevelGoalsWidget");
  return missing;
}

void GameScreen::Start() {
  // Every use tolerates a missing collaborator, so play goes on; but a scene that forgot one
  // loses part of the screen silently, and the log is where that shows.
  const std::vector<std::string> missing = MissingReferences();
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    engine::Log::Warning("GameScreen started without " + names);
  }
  BaseScreen::Start();
  // The level setup measures the board through this camera, so the fallback has to be found before
  // InitializeLevel.
  if (!mainCamera) mainCamera = engine::Camera::Main();
  AdjustScreenForPad();
  tileWidth = tileHeight = TileSize;
  InitializeObjectPools();
  InitializeLevel();
  // After a failed first load levelInfo is still null, so this hook is skipped even though the
  // failure check comes after it.
  if (OnBoostersInitialize && levelInfo) OnBoostersInitialize(*levelInfo);
  if (levelLoadFailed) return;
  // Where the goals popup is shown, Start does not start the game itself; without it there is
  // nothing to wait for.
  if (ShowGoalsPopup && engine::Templates::Find(PopupIds::LevelGoals)) {
    OpenPopup<LevelGoalsPopup>(PopupIds::LevelGoals, [this](LevelGoalsPopup* popup) {
      if (popup && levelInfo) popup->SetGoals(*levelInfo);
    });
  } else {
    StartWithoutGoalsPopup();
  }
}

// Quitting in the middle of an undecided attempt costs a life, so closing the game is no way round
// a loss. A level that failed to load costs nothing.
void GameScreen::OnApplicationQuit() {
  if (!levelLoadFailed && !IsAttemptDecided()) SpendLife();
}

// A win is read from the game logic, while a loss is marked by OpenLosePopupAsync. Until one of
// them holds, the attempt counts as still running.
bool GameScreen::IsAttemptDecided() const { return attemptGivenUp || (GameLogic && GameLogic->GameWon); }

void GameScreen::StartWithoutGoalsPopup() {
  if (GameLogic) GameLogic->StartGame();
}

bool GameScreen::IsTablet(int widthPixels, int heightPixels, float dpi) {
  // The sum of squares is formed in 32-bit integers, as the device reports whole pixels.
  std::int32_t squares = widthPixels * widthPixels + heightPixels * heightPixels;
  // Pixels over dots per inch gives inches: 2048 x 1536 has a diagonal of 2560 pixels, which at
  // 264 dpi is about 9.7 inches.
  float diagonal = std::sqrt(static_cast<float>(squares));
  // A screen that reports no density counts as a phone, and testing that first avoids a division
  // by zero.
  return dpi > 0.0f && diagonal / dpi >= TabletDiagonalInches;
}

void GameScreen::AdjustScreenForPad() {
  auto& e = engine::Engine::Current();
  bool pad = IsTablet(e.ScreenWidth(), e.ScreenHeight(), e.Dpi());
  engine::Log::Info(pad ? "Screen: tablet layout" : "Screen: phone layout");
  // On a phone the pieces keep the places the scene gave them.
  if (!pad) return;
  if (witchTransform) {
    witchTransform->SetLocalPosition({-1.85f, -0.96f, 0.0f});
    witchTransform->SetLocalScale({0.25f, 0.25f, 1.0f});
  }
  if (catTransform) catTransform->SetLocalPosition({1.46f, -0.78f, 0.0f});
  if (gaeItemTransform) gaeItemTransform->SetLocalPosition({0.0f, -300.0f, 0.0f});
}

// Prepares the effect and score text pools. The bubble pools are not touched here, although
// ResetObjectPools does reset them.
void GameScreen::InitializeObjectPools() {
  if (FxPool) {
    std::vector<ObjectPool*> pools;
    FxPool->Owner().GetComponentsInChildren<ObjectPool>(pools, true);
    for (ObjectPool* pool : pools) pool->Initialize();
  }
  if (ScoreTextPool) ScoreTextPool->Initialize();
}

void GameScreen::ResetObjectPools() {
  // Either holder may be missing, and its null entry is then skipped.
  for (auto* holder : {BubblePool ? &BubblePool->Owner() : nullptr, FxPool ? &FxPool->Owner() : nullptr}) {
    if (!holder) continue;
    std::vector<ObjectPool*> pools;
    holder->GetComponentsInChildren<ObjectPool>(pools, true);
    for (ObjectPool* pool : pools) pool->Reset();
  }
  if (ScoreTextPool) ScoreTextPool->Reset();
}

void GameScreen::InitializeLevel() {
  std::int32_t n = ProgressKeys::LastSelectedLevel().Get();
  // A stored 0 means that no level was selected, and the screen's own LevelNum is used instead.
  if (n == 0) n = LevelNum;
  playedLevelNum = n;
  LoadLevel(n);
  // From here on levelInfo and level are dereferenced without a check, which holds because a
  // successful load sets both.
  if (levelLoadFailed) return;
  // The factory is prepared before CreateLevel, which takes the pieces from it, and called again
  // once they stand in the level's grid.
  if (BubbleFactory) BubbleFactory->PreLevelInitialize(*levelInfo);
  CreateLevel();
  if (BubbleFactory) BubbleFactory->PostLevelInitialize(*level);
  if (Shooter) Shooter->Initialize(tileHeight);
  // The static empty list lets colourPools be a reference in both cases, with no copy of the
  // factory's list.
  static const std::vector<ObjectPool*> none;
  const std::vector<ObjectPool*>& colourPools = BubbleFactory ? BubbleFactory->RandomizedColorBubbleTemplates : none;
  if (ScoreWidget) ScoreWidget->Fill(levelInfo->Star1Score, levelInfo->Star2Score, levelInfo->Star3Score);
  if (LevelGoalsWidget) LevelGoalsWidget->Initialize(levelInfo->Goals, colourPools);
  if (OnLevelPrepared) OnLevelPrepared(*levelInfo, colourPools);
  if (PlayerBubbles) PlayerBubbles->Initialize(*levelInfo);
  // The layout, tile positions and leaves are filled in by CreateLevel, so handing them over any
  // earlier would pass on empty or outdated values.
  if (GameLogic)
    GameLogic->SetGameInfo(*level, *levelInfo, {tileWidth, tileHeight, totalWidth, totalHeight, anchorY}, tilePositions,
                           leaves);
  // The scroll also gets topRowLowered, the distance the board was brought down to clear the top
  // bar.
  if (GameScroll) GameScroll->SetGameInfo(*level, tileHeight, tilePositions, topLine, leaves, topRowLowered);
}

void GameScreen::LoadLevel(std::int32_t levelNum) {
  engine::Log::Info("LoadLevel " + std::to_string(levelNum));
  std::optional<LevelInfo> loaded;
  std::string problem = "it is missing";
  // There are two ways to fail: a malformed level throws and its message replaces the default
  // text, while an empty result without an exception is reported as missing.
  try {
    if (PresetLevel) {
      // A level handed over ready-made is checked like one read from a file.
      FileUtils::ValidateForBuild(*PresetLevel, "level " + std::to_string(levelNum));
      // The preset is copied rather than moved out, so a later restart can load it again.
      loaded = *PresetLevel;
    } else {
      loaded = FileUtils::LoadLevel(levelNum);
    }
  } catch (const LevelFormatError& error) {
    problem = error.what();
  }
  if (!loaded) {
    // The board stays empty and the player is told, rather than the game going down.
    engine::Log::Error("Level " + std::to_string(levelNum) + " could not be loaded: " + problem);
    levelLoadFailed = true;
    if (OnLevelLoadFailed) OnLevelLoadFailed(levelNum, problem);
    return;
  }
  levelLoadFailed = false;
  // A failed load returns before this point and leaves the previous level data in place, so
  // levelLoadFailed is what tells whether the data is current.
  levelInfo = std::make_unique<LevelInfo>(std::move(*loaded));
  // This replaces the previous grid, so whoever was given the old one has to be handed the new one
  // afterwards, as InitializeLevel does.
  level = std::make_unique<Level>(levelInfo->Rows, levelInfo->Columns);
}

void GameScreen::CreateLevel() {
  const std::int32_t rows = levelInfo->Rows;
  const std::int32_t columns = levelInfo->Columns;
  // Measured with an anchor of 0, since the real one depends on the camera, whose size in turn
  // depends on the width measured here.
  ScreenLayoutInfo layout = BoardBuilder::Measure(rows, columns, tileWidth, tileHeight);
  totalWidth = layout.TotalWidth;
  totalHeight = layout.TotalHeight;
  engine::Log::Info("set orthographicSize tileWidth:" + std::to_string(tileWidth));
  auto& e = engine::Engine::Current();
  if (!mainCamera) mainCamera = engine::Camera::Main();
  float y0 = 0.0f;
  topRowLowered = 0.0f;
  if (mainCamera) {
    // The size must be set before any screen point is converted, because the conversions below
    // depend on it.
    mainCamera->SetOrthographicSize(BoardBuilder::OrthographicSizeFor(layout, e.ScreenWidth(), e.ScreenHeight()));
    y0 = mainCamera
             ->ScreenToWorldPoint(
                 {0.0f, GameplayConstants::BottomPivotHeight * static_cast<float>(mainCamera->PixelHeight()), 0.0f})
             .y;
    // A board short enough to show its top row starts with that row below the top bar.
    const float hungTopY = y0 + totalHeight;
    // Leaves hang one tile higher than the top row, so a level that collects them needs more room
    // under the bar.
    const BoardBuilder::TopRowRoom room =
        BoardBuilder::RoomUnderBar(*mainCamera, BoardBuilder::TopRowReach(tileHeight, HasLeavesGoal()));
    // A row hung at 4 but shown at 3.5 gives 0.5. Taking that off the anchor moves the whole board
    // down and keeps the row spacing.
    topRowLowered = hungTopY - BoardBuilder::ShownTopRowY(hungTopY, room);
    y0 -= topRowLowered;
  }
  // The board queries place tiles beyond this layout (rows the board grows) from the same line.
  anchorY = layout.AnchorY = y0;
  tilePositions = BoardBuilder::TileCentres(rows, columns, layout);
  if (BubbleFactory) BoardBuilder::PlacePieces(*level, *levelInfo, tilePositions, *BubbleFactory);
  // The line and the leaves take their height from the pieces in the top row, so they are drawn
  // after the pieces are placed.
  DrawTopLine();
  DrawTopLeaves();
}

// Takes the height from the first piece found in row 0. An empty top row gives 0, which a caller
// cannot tell from a row that really lies at 0.
float GameScreen::GetTopRowHeight() const {
  if (!level || level->Tiles.empty()) return 0.0f;
  for (Bubble* bubble : level->Tiles[0]) {
    if (bubble) return bubble->GetTransform().Position().y;
  }
  return 0.0f;
}

void GameScreen::DrawTopLine() {
  if (!TopLineTemplate.Build) return;
  topLine = engine::GameObject::Instantiate(TopLineTemplate);
  // The bound gets a pointer back to this screen.
  if (auto* bound = topLine->GetComponentInChildren<TopBound>(true)) bound->gameScreen = this;
  engine::Vector3 p = topLine->GetTransform().Position();
  // Pieces reach half a tile above their centres, so 0.6 leaves a tenth of a tile between them and
  // the line: with tiles 1 high and the row at 3.5, it lies at 4.1.
  topLine->GetTransform().SetPosition({p.x, GetTopRowHeight() + tileHeight * 0.6f, p.z});
}

// Decides both whether leaves are drawn and how much room the top row is given, so the two cannot
// disagree.
bool GameScreen::HasLeavesGoal() const {
  if (!levelInfo) return false;
  for (const auto& goal : levelInfo->Goals) {
    if (GoalAs<CollectLeavesGoal>(goal.get())) return true;
  }
  return false;
}

void GameScreen::DrawTopLeaves() {
  if (!HasLeavesGoal()) return;
  float y = GetTopRowHeight();
  for (std::int32_t c = 0; c < levelInfo->Columns; ++c) {
    engine::GameObject* leafObject = nullptr;
    // Row 0 is an even row and therefore has the full number of columns, so c is a valid index
    // into its positions.
    if (level->Tiles[0][static_cast<std::size_t>(c)] && BubblePool && BubblePool->LeafPool) {
      leafObject = BubblePool->LeafPool->GetObject();
      if (auto* leaf = leafObject->GetComponent<Leaf>()) leaf->FxPool = FxPool;
      leafObject->GetTransform().SetPosition({tilePositions[0][static_cast<std::size_t>(c)].x, y + tileHeight, 0.0f});
    }
    // A column without a piece still adds a null entry, so the index in leaves stays equal to the
    // column.
    leaves.push_back(leafObject);
  }
}

void GameScreen::UnlockInput() {
  // While boosters or voids are still chaining the request is dropped, not remembered, so the lock
  // holds until a later call finds the chain finished.
  if (GameLogic && (GameLogic->IsChainingBoosters || GameLogic->IsChainingVoids)) return;
  IsInputLocked = false;
}

// An open popup blocks shooting by itself, even if the input lock is not taken.
bool GameScreen::CanPlayerShoot() const {
  return PlayerBubbles && PlayerBubbles->NumBubblesLeft() > 0 && !IsInputLocked && GameLogic &&
         GameLogic->GameStarted && CurrentPopups.empty();
}

// Moves the bubble's children and not the bubble, so its own position, which other code reads,
// stays exact. Out and back cancel out: the child moves by d in 0.15 s and returns in 0.2 s.
void GameScreen::ShakeBubble(Bubble& bubble, engine::Vector3 offsetDir, float strength,
                             std::function<void()> onFinished) {
  engine::GameObject& object = bubble.Owner();
  engine::Vector3 d = offsetDir * strength;
  auto shake = [d](engine::GameObject* child) {
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Tweens::DOMoveRelative(child, d, 0.15f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::DOMoveRelative(child, -d, 0.2f).SetEase(engine::Ease::Linear));
    return s;
  };
  // With nothing to shake the callback runs at once, so a caller waiting for it is not left
  // hanging.
  if (object.ChildCount() == 0) {
    if (onFinished) onFinished();
    return;
  }
  engine::Sequence last = shake(object.GetChild(0));
  auto* color = PieceAs<ColorBubble>(&bubble);
  // The second child shakes along with the first when the colour bubble has a cover. Both
  // sequences last equally long, so it does not matter which one carries the callback.
  if (color && color->CoverType != CoverType::None && object.ChildCount() > 1) last = shake(object.GetChild(1));
  if (onFinished) last.OnComplete(std::move(onFinished));
}

void GameScreen::MoveNeighbours(Bubble& shotColorBubble, int row, float strength) {
  if (!level || row < 0 || row >= level->Rows || row >= static_cast<int>(level->Tiles.size())) return;
  engine::Vector3 from = shotColorBubble.GetTransform().Position();
  for (Bubble* bubble : level->Tiles[static_cast<std::size_t>(row)]) {
    // Odd rows are shifted by half a tile, so the touching bubbles in a nearby row lie at most one
    // column away: a shot in column 4 shakes columns 3 to 5.
    if (!bubble || std::abs(bubble->Column - shotColorBubble.Column) > 1) continue;
    engine::Vector3 v = bubble->GetTransform().Position() - from;
    float m = v.Magnitude();
    // The direction is brought to length 1, so strength alone sets the distance. A bubble at the
    // same point, such as the shot one itself, gets a zero direction instead of a division by
    // zero.
    ShakeBubble(*bubble, m > 1e-6f ? v / m : engine::Vector3{}, strength, {});
  }
}

void GameScreen::OnPauseButtonPressed() {
  // Once the end sequence plays, pausing is ignored.
  if (PlayerBubbles && PlayerBubbles->IsPlayingEndGameSequence()) return;
  // Without a pause popup nothing would ever release the lock taken here.
  if (!engine::Templates::Find(PopupIds::Pause)) {
    engine::Log::Warning("Pause pressed, but there is no pause popup in this build");
    return;
  }
  // Taken before the popup opens, so no shot slips in between. ResumeFromPause and
  // RestartFromPause ask for its release.
  IsInputLocked = true;
  OpenPopup<PausePopup>(PopupIds::Pause, [this](PausePopup* popup) {
    if (popup) popup->Game = this;
  });
}

void GameScreen::ResumeFromPause() { UnlockInput(); }

void GameScreen::RestartFromPause() {
  UnlockInput();
  PenalizePlayer();
  if (GameLogic) GameLogic->RestartGame();
}

void GameScreen::OnBackPressed() {
  // An open popup gets the Back press first; the game pauses when none has taken it.
  if (BackToTopPopup()) return;
  OnPauseButtonPressed();
}

void GameScreen::OnKeyDown(engine::Key key) {
  BaseScreen::OnKeyDown(key);
  // Popups still waiting to open count as well, so the key cannot swap bubbles just before one
  // appears.
  if (key != engine::Key::Space || !PlayerBubbles || !CurrentPopups.empty() || PendingPopupCount() > 0) return;
  // The same path as a tap on the swap icon, with its press animation.
  if (PlayerBubbles->SwapBubblesIcon) {
    PlayerBubbles->ProcessInput(PlayerBubbles->SwapBubblesIcon);
  } else {
    PlayerBubbles->SwapBubbles();
  }
}

void GameScreen::OpenCoinsPopup() { OpenPopupIfPresent(PopupIds::CoinShop); }

void GameScreen::OpenLevelCompletedAnimation() {
  SoundPlayer::PlaySoundFx("LevelComplete");
  // The sound above plays even where there is no animation to show.
  if (!LevelCompletedAnimationTemplate.Build) return;
  levelCompletedAnimation = engine::GameObject::Instantiate(LevelCompletedAnimationTemplate, Canvas, false);
}

void GameScreen::CloseLevelCompletedAnimation() {
  if (levelCompletedAnimation) engine::GameObject::Destroy(levelCompletedAnimation);
  // Cleared so that a second call does not destroy the same object twice.
  levelCompletedAnimation = nullptr;
}

void GameScreen::OpenTopCanvas() {
  if (TopCanvas) TopCanvas->SetActive(true);
}

void GameScreen::CloseTopCanvas() {
  if (TopCanvas) TopCanvas->SetActive(false);
}

// Super aim changes the shooter, while the other kinds become a bubble held by the player.
void GameScreen::ApplyBooster(PurchasableBoosterBubbleType boosterBubbleType) {
  if (BoosterKindOf(boosterBubbleType).Effect == BoosterEffect::SuperAim) {
    if (Shooter) Shooter->ApplySuperAim();
  } else if (PlayerBubbles) {
    PlayerBubbles->CreatePurchasableBoosterBubble(boosterBubbleType);
  }
}

// Clears what the last attempt left behind but builds nothing; InitializeLevel makes the new
// board.
void GameScreen::OnGameRestarted() {
  attemptGivenUp = false;
  // Covers go back to their own pools before those pools are reset below.
  for (BubbleCover* cover : engine::GameObject::FindObjectsOfType<BubbleCover>())
    PoolReturn::ReturnToOwnPool(&cover->Owner());
  ResetObjectPools();
  if (topLine) engine::GameObject::Destroy(topLine);
  topLine = nullptr;
  if (GameLogic) GameLogic->Reset();
  if (GameScroll) GameScroll->Reset();
  if (LevelGoalsWidget) LevelGoalsWidget->Reset();
  // DrawTopLeaves appends, so old entries would shift the columns: with eight left over, the new
  // column 0 would sit at index 8.
  leaves.clear();
  tilePositions.clear();
  if (BubbleFactory) BubbleFactory->Reset();
}

void GameScreen::SpendLife() {
  // Lives are spent through the scene's life clock; the play screen itself keeps none.
  if (FreeLivesChecker) FreeLivesChecker->RemoveLife();
}

void GameScreen::OnGameContinued() {
  OpenTopCanvas();
  UnlockInput();
}

// Opens the popup without any setup callback, so it suits popups that need nothing from this
// screen. The result tells the caller whether there was one to open.
bool GameScreen::OpenPopupIfPresent(const std::string& path) {
  if (!engine::Templates::Find(path)) {
    engine::Log::Error("There is no popup \"" + path + "\" in this build");
    return false;
  }
  OpenPopup<engine::Component>(path);
  return true;
}

// A coroutine shared by the three delayed popups. It takes the method to call as a member pointer,
// and its arguments are held by value across the wait.
engine::Routine GameScreen::OpenAfter(float delay, void (GameScreen::*open)()) {
  co_await engine::WaitForSeconds(delay);
  (this->*open)();
}

void GameScreen::OpenWinPopupAsync() {
  StartCoroutine(OpenAfter(GameplayConstants::WinPopupDelay, &GameScreen::OpenWinPopup));
}

void GameScreen::OpenOutOfBubblesPopupAsync() {
  StartCoroutine(OpenAfter(GameplayConstants::OutOfBubblesPopupDelay, &GameScreen::OpenOutOfBubblesPopup));
}

void GameScreen::OpenLosePopupAsync() {
  // Set before the delay and not when the popup appears, so quitting during the wait does not
  // spend a life through OnApplicationQuit.
  attemptGivenUp = true;
  StartCoroutine(OpenAfter(GameplayConstants::LosePopupDelay, &GameScreen::OpenLosePopup));
}

void GameScreen::OpenWinPopup() {
  // The callback below uses both without a check, so the popup is not requested unless they exist.
  if (!GameLogic || !levelInfo) return;
  // The popup shows what the verdict stored; without a verdict (a test, a script) it shows the
  // score as it stands.
  const std::int32_t score =
      GameLogic->GetWinResult() ? GameLogic->GetWinResult()->Score : GameLogic->GetGameState().Score;
  const std::int32_t stars =
      GameLogic->GetWinResult() ? GameLogic->GetWinResult()->Stars : WinResult::StarsForScore(score, *levelInfo);
  if (!engine::Templates::Find(PopupIds::Win)) {
    engine::Log::Error("There is no popup \"Popups/Win\" in this build");
    return;
  }
  // Score and stars are captured by value, so the popup shows them as they stood at the request,
  // while the goals are read when the callback runs.
  OpenPopup<WinPopup>(PopupIds::Win, [this, score, stars](WinPopup* popup) {
    if (!popup) return;
    popup->SetStars(stars);
    popup->SetScore(score);
    popup->SetGoals(levelInfo->Goals, GameLogic->GetGameState(), LevelGoalsWidget);
  });
}

void GameScreen::OpenOutOfBubblesPopup() {
  if (!engine::Templates::Find(PopupIds::OutOfBubbles)) {
    engine::Log::Error("There is no popup \"Popups/OutOfBubblesPopup\" in this build");
    return;
  }
  OpenPopup<OutOfBubblesPopup>(PopupIds::OutOfBubbles, [this](OutOfBubblesPopup* popup) {
    if (!popup) return;
    // Fills in what the popup lacks; references it already has are kept. This comes before SetInfo
    // so that they are in place by then.
    if (!popup->GameConfig) popup->GameConfig = GameConfig;
    if (!popup->CoinsSystem) popup->CoinsSystem = CoinsSystem;
    popup->SetInfo(this);
    OpenTopCanvas();
  });
}

void GameScreen::OpenLosePopup() {
  if (!GameLogic || !levelInfo) return;
  if (!engine::Templates::Find(PopupIds::Lose)) {
    engine::Log::Error("There is no popup \"Popups/Lose\" in this build");
    return;
  }
  // A loss has no stored verdict to show, so the score comes straight from the game state.
  OpenPopup<LosePopup>(PopupIds::Lose, [this](LosePopup* popup) {
    if (!popup) return;
    popup->SetScore(GameLogic->GetGameState().Score);
    popup->SetGoals(levelInfo->Goals, GameLogic->GetGameState(), LevelGoalsWidget);
    popup->ShowHowClose(levelInfo->Goals, GameLogic->GetGameState());
  });
}

}  // namespace KorrinMirthbay
