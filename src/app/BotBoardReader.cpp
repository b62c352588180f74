/*
 * Copies the live play screen into a BotBoard, so that shots can be worked out on plain data
 * without touching the scene. The grid comes first, then the flight geometry, then the hand, the
 * top strip and the fish goal. Parts of the screen that are absent leave the BotBoard defaults in
 * place, and without a level the result is an empty board. Read changes nothing on the screen, so
 * the copy is out of date as soon as a shot moves or removes pieces.
 */
#include "app/BotBoardReader.h"

#include <algorithm>
#include <cmath>

#include "bubbles/EnergyBubble.h"
#include "content/HeadlessPlayer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/Bubble.h"
#include "level/CollectCollectablesGoal.h"
#include "level/Level.h"
#include "level/LevelInfo.h"
#include "level/LevelUtils.h"
#include "logic/GameLogic.h"
#include "logic/GameState.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"
#include "play/TopBound.h"

namespace KorrinMirthbay {

namespace {

// A circle stays a circle under uneven scaling by taking the larger axis. The absolute values keep
// the radius positive when an object is mirrored with a negative scale.
float WorldRadius(const engine::CircleCollider2D& collider) {
  engine::Vector3 s = collider.GetTransform().LossyScale();
  return collider.Radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

// A piece without a collider in the physics world gets 0, which BotSlot defines as untouchable,
// even though its tile code is still reported.
float ColliderRadius(const Bubble& bubble) {
  const engine::CircleCollider2D* collider = bubble.GetCollider();
  if (!collider || !collider->IsInWorld()) return 0.0f;
  return WorldRadius(*collider);
}

std::int32_t CodeOfHand(engine::GameObject* object) {
  if (!object) return 0;
  return content::HeadlessPlayer::TileCodeOf(object->GetComponent<Bubble>());
}

// Several fish goals share one collected count, so the largest remainder counts and not the sum:
// goals of 5 and 8 with 3 collected leave 5. Starting from 0 keeps goals that are already met from
// giving a negative number.
int FishLeft(const GameScreen& screen) {
  const LevelInfo* info = screen.GetLevelInfo();
  if (!info || !screen.GameLogic) return 0;
  const std::int32_t collected = screen.GameLogic->GetGameState().GetCollectedCollectables(CollectableBubbleType::Fish);
  int left = 0;
  for (const auto& goal : info->Goals) {
    if (GoalAs<CollectCollectablesGoal>(goal.get())) left = std::max(left, goal->Amount - collected);
  }
  return left;
}

}  // namespace

BotBoard BotBoardReader::Read(GameScreen& screen) {
  BotBoard board;
  const Level* level = screen.GetLevel();
  if (!level) return board;
  board.Columns = level->Columns;
  const ScreenLayoutInfo layout{screen.TileWidth(), screen.TileHeight(), screen.TotalWidth(), screen.TotalHeight(),
                                screen.AnchorY()};
  // The rows in play and the spare row below them, where a shot may settle.
  for (std::int32_t r = 0; r <= level->Rows; ++r) {
    std::vector<BotSlot> slots(static_cast<std::size_t>(level->RowWidth(r)));
    for (std::int32_t c = 0; c < level->RowWidth(r); ++c) {
      BotSlot& slot = slots[static_cast<std::size_t>(c)];
      Bubble* piece = level->GetTile(r, c);
      // The computed centre serves empty slots; an occupied slot takes its piece's actual position
      // below, which may differ from the layout.
      slot.Position = LevelUtils::CalculatePosition(layout, r, c);
      if (!piece) continue;
      slot.Code = content::HeadlessPlayer::TileCodeOf(piece);
      slot.Radius = ColliderRadius(*piece);
      slot.Position = piece->GetTransform().Position().XY();
    }
    board.Slots.push_back(std::move(slots));
  }
  for (std::int32_t c = 0; c < level->RowWidth(-1); ++c)
    board.RowAbove.push_back(LevelUtils::CalculatePosition(layout, -1, c));
  for (engine::GameObject* leaf : screen.Leaves()) board.Leaves.push_back(leaf != nullptr);

  if (screen.Shooter) board.Origin = screen.Shooter->GetTransform().Position().XY();
  if (engine::Camera* camera = engine::Camera::Main()) {
    board.LeftX = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
    board.RightX =
        camera->ScreenToWorldPoint({static_cast<float>(engine::Engine::Current().ScreenWidth()), 0.0f, 0.0f}).x;
  }
  // A fallback for when no bubble is held; the held bubble's own speed replaces it below.
  board.StepDistance = Bubble::DefaultSpeed * engine::Time::FixedDeltaTime();
  PlayerBubbles* hand = screen.PlayerBubbles;
  if (hand && hand->CurrentBubble()) {
    engine::GameObject* held = hand->CurrentBubble();
    if (auto* bubble = held->GetComponent<Bubble>()) {
      board.StepDistance = bubble->Speed * engine::Time::FixedDeltaTime();
      board.ShotRadius = bubble->GetCollider() ? WorldRadius(*bubble->GetCollider()) : board.ShotRadius;
      if (engine::SpriteRenderer* sprite = bubble->GetSpriteRenderer())
        board.ShotHalfWidth = sprite->Bounds().width * 0.5f;
      board.HeldIsEnergy = held->GetComponent<SpecialBubble>() != nullptr;
    }
    board.HeldCode = CodeOfHand(held);
    // The secondary bubble can be the very object that is held, and then there is no next bubble
    // to report.
    board.NextCode =
        hand->SecondaryBubble() && hand->SecondaryBubble() != held ? CodeOfHand(hand->SecondaryBubble()) : 0;
    // A swap needs an ordinary bubble in hand, a known next one, no spawning under way, no active
    // special bubble, and the primary bubble as the one held.
    board.CanSwap = !board.HeldIsEnergy && board.NextCode != 0 && !hand->IsSpawningNextBubbles() &&
                    !hand->IsSpecialBubbleActive && hand->PrimaryBubble() == held;
    board.BubblesLeft = hand->NumBubblesLeft();
  }
  if (screen.TopLine()) {
    if (auto* top = screen.TopLine()->GetComponentInChildren<TopBound>(true)) {
      if (auto* collider = top->Owner().GetComponent<engine::CircleCollider2D>()) {
        // From the transform: the physics body only follows it at the next physics step.
        board.TopCenter = collider->GetTransform().Position().XY() + collider->Offset();
        board.TopRadius = WorldRadius(*collider);
      }
    }
  }
  board.FishLeft = FishLeft(screen);
  return board;
}

}  // namespace KorrinMirthbay
