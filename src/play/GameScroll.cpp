/*
 * Turns a change of the level's ground row into a tweened move of bubbles, top line and leaves.
 * SetGameInfo has to hand over the level first; PerformScroll then locks input and waits,
 * UpdateScroll works out the row difference, and ScrollLevel moves the board or passes it to
 * FixBubblePositions at the pin line. The shared tile positions jump to their final values at
 * once, while the objects take the length of the tween to get there.
 */
#include "play/GameScroll.h"

#include <cmath>
#include <memory>

#include "bubbles/GameplayConstants.h"
#include "core/ProgressKeys.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/MoveGroupTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "level/Bubble.h"
#include "level/Level.h"
#include "play/BoardBuilder.h"
#include "play/GameScreen.h"

namespace KorrinMirthbay {

void GameScroll::Wire(const References& references) {
  gameScreen = references.GameScreen;
  mainCamera = references.MainCamera;
}

std::vector<std::string> GameScroll::MissingReferences() const {
  std::vector<std::string> missing;
  if (!gameScreen) missing.emplace_back("GameScreen");
  if (!mainCamera) missing.emplace_back("MainCamera");
  return missing;
}

void GameScroll::Start() {
  // The scroll tolerates both missing (no input unlock, the main camera), but a scene that forgot
  // one shows in the log.
  const std::vector<std::string> missing = MissingReferences();
  if (missing.empty()) return;
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  engine::Log::Warning("GameScroll started without " + names);
}

// Keeps pointers to the level, positions and leaves, so these must stay alive while the scroll
// uses them. Adding the lowering back to the shown height gives the hung one: shown at 3.0 and
// lowered by 0.5, the top row hangs at 3.5. The pin flag is left as it is; Reset clears it.
void GameScroll::SetGameInfo(Level& lvl, float tileH, std::vector<std::vector<engine::Vector2>>& positions,
                             engine::GameObject* line, std::vector<engine::GameObject*>& levelLeaves,
                             float topRowLowered) {
  level = &lvl;
  tileHeight = tileH;
  tilePositions = &positions;
  topLine = line;
  leaves = &levelLeaves;
  prevLevelGround = level->GetGround();
  const bool hasRows = !positions.empty() && !positions.front().empty();
  hungTopY = (hasRows ? positions.front().front().y : 0.0f) + topRowLowered;
  lowered = topRowLowered;
  ProgressKeys::ScrolledHeight().Set(0.0f);
}

void GameScroll::PerformScroll() {
  // A second call within the delay replaces the waiting routine, so one scroll covers both
  // changes, as the ground is read only after the wait.
  if (updateScrollRoutine != 0) StopCoroutine(updateScrollRoutine);
  updateScrollRoutine = 0;
  updateScrollRoutine = StartCoroutine(ScrollRoutine());
}

engine::Routine GameScroll::ScrollRoutine() {
  if (gameScreen) gameScreen->LockInput();
  co_await engine::WaitForSeconds(ScrollDelay);
  updateScrollRoutine = 0;
  UpdateScroll();
}

void GameScroll::UpdateScroll() {
  if (isScrollDisabled) {
    if (gameScreen) gameScreen->UnlockInput();
    return;
  }
  if (!level) return;
  std::int32_t g = level->GetGround();
  // A ground going from row 12 to 10 gives -2, which lowers the hung height by two row steps.
  ScrollLevel(g - prevLevelGround);
  prevLevelGround = g;
}

float GameScroll::LimitY() const {
  engine::Camera* camera = mainCamera ? mainCamera : engine::Camera::Main();
  if (!camera) return 0.0f;
  return camera
      ->ScreenToWorldPoint({0.0f, GameplayConstants::TopPivotHeight * static_cast<float>(camera->PixelHeight()), 0.0f})
      .y;
}

void GameScroll::AddToStoredHeight(float d) {
  ProgressKeys::ScrolledHeight().Set(ProgressKeys::ScrolledHeight().Get() + d);
}

void GameScroll::MoveBy(engine::GameObject* object, float d, bool unlockAtEnd) {
  if (!object) return;
  engine::Vector3 p = object->GetTransform().Position();
  engine::Tween move = engine::Tweens::DOMove(object, {p.x, p.y + d, p.z}, GameplayConstants::LevelScrollSpeed);
  if (unlockAtEnd) {
    engine::Sequence::Create().Append(move).AppendCallback([this] {
      if (gameScreen) gameScreen->UnlockInput();
    });
  }
}

void GameScroll::ScrollLevel(int rows) {
  if (!tilePositions || tilePositions->empty() || tilePositions->front().empty()) {
    if (gameScreen) gameScreen->UnlockInput();
    return;
  }
  // The hung height follows the rows in full, but the board moves only from where it is shown.
  // Hung at 3.5 and shown at 3.0, a drop of 1.0 hangs it at 2.5; if it can be shown there, d is
  // -0.5.
  hungTopY += (tileHeight * static_cast<float>(rows)) * GameplayConstants::TileHeightMultiplier;
  const float shownTopY = ShownTopRowY(hungTopY);
  lowered = hungTopY - shownTopY;
  float d = shownTopY - (*tilePositions)[0][0].y;
  // The layout's own rounding is no move.
  if (std::abs(d) < 1e-4f) d = 0.0f;
  AddToStoredHeight(d);
  for (auto& row : *tilePositions) {
    for (auto& p : row) p.y += d;
  }
  float topY = (*tilePositions)[0][0].y;
  // The positions already include d here, but no object has started to move, so FixBubblePositions
  // can set the targets from the pin line instead.
  if (topY <= LimitY()) {
    if (!isScrollDisabled) {
      FixBubblePositions(topY);
      isScrollDisabled = true;
    }
    return;
  }
  isScrollDisabled = false;
  // The pieces move as one: a single tween for the whole board, each piece on its own floats.
  auto pieces = std::make_shared<engine::MoveGroupTween>(GameplayConstants::LevelScrollSpeed);
  engine::Tweens::Start(pieces);
  for (auto& row : level->Tiles) {
    for (Bubble* bubble : row) {
      if (!bubble) continue;
      const engine::Vector3 p = bubble->GetTransform().Position();
      pieces->Add(bubble->Owner(), {p.x, p.y + d, p.z});
    }
  }
  if (topLine) {
    // Only the top line carries the unlock, so input is released once, when the move ends.
    MoveBy(topLine, d, true);
  } else {
    // Without a top line the unlock still comes when the moves end.
    engine::Tweens::DelayedCall(GameplayConstants::LevelScrollSpeed, [this] {
      if (gameScreen) gameScreen->UnlockInput();
    }).SetTarget(&Owner());
  }
  if (leaves) {
    for (engine::GameObject* leaf : *leaves) {
      if (leaf) MoveBy(leaf, d, false);
    }
  }
}

float GameScroll::ShownTopRowY(float hungY) const {
  engine::Camera* camera = mainCamera ? mainCamera : engine::Camera::Main();
  if (!camera) return hungY;
  // The leaves' room stays for the whole level, so that the board does not jump as they go.
  const bool hasLeaves = leaves && !leaves->empty();
  return BoardBuilder::ShownTopRowY(
      hungY, BoardBuilder::RoomUnderBar(*camera, BoardBuilder::TopRowReach(tileHeight, hasLeaves)), lowered);
}

void GameScroll::FixBubblePositions(float temptativePosY) {
  float limitY = LimitY();
  const float step = GameplayConstants::TileHeightMultiplier;
  auto pieces = std::make_shared<engine::MoveGroupTween>(GameplayConstants::LevelScrollSpeed);
  engine::Tweens::Start(pieces);
  for (std::size_t r = 0; r < level->Tiles.size(); ++r) {
    for (Bubble* bubble : level->Tiles[r]) {
      if (!bubble) continue;
      engine::Vector3 p = bubble->GetTransform().Position();
      // Heights are counted from the pin line, not from the bubble's present place: with a row
      // step of 0.5 and the line at 2.0, row 3 goes to 0.5.
      pieces->Add(bubble->Owner(), {p.x, limitY - (tileHeight * static_cast<float>(r)) * step, p.z});
    }
  }
  if (topLine) {
    engine::Vector3 p = topLine->GetTransform().Position();
    engine::Sequence::Create()
        .Append(engine::Tweens::DOMove(topLine, {p.x, limitY + tileHeight * 0.6f, p.z},
                                       GameplayConstants::LevelScrollSpeed))
        .AppendCallback([this] {
          if (gameScreen) gameScreen->UnlockInput();
        });
  } else if (gameScreen) {
    gameScreen->UnlockInput();
  }
  if (leaves) {
    for (engine::GameObject* leaf : *leaves) {
      if (!leaf) continue;
      engine::Vector3 p = leaf->GetTransform().Position();
      engine::Tweens::DOMove(leaf, {p.x, limitY + tileHeight, p.z}, GameplayConstants::LevelScrollSpeed);
    }
  }
  // Takes back what ScrollLevel moved the positions past the line: from 3.0 to 2.0 with the line
  // at 2.2, the shift is 0.2 and the stored height changes by -0.8 in all.
  float shift = limitY - temptativePosY;
  AddToStoredHeight(shift);
  for (auto& row : *tilePositions) {
    for (auto& p : row) p.y += shift;
  }
}

}  // namespace KorrinMirthbay
