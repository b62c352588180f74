/*
 * Builds a centred row of goal pictures, waits, then closes and starts the game. SetGoals picks a
 * sprite by the goal's concrete type and gives it to a new row with the amount. Start launches the
 * timer, whose end goes through the same Close as an early dismissal, and the closed flag lets
 * just the first call through.
 */
#include "play/LevelGoalsPopup.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/ProgressKeys.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "level/CollectBubblesGoal.h"
#include "level/CollectCollectablesGoal.h"
#include "level/CollectLeavesGoal.h"
#include "level/CollectRandomBubblesGoal.h"
#include "level/LevelInfo.h"
#include "logic/GameLogic.h"
#include "play/GameScreen.h"
#include "play/GoalItem.h"

namespace KorrinMirthbay {

namespace {

// An index outside the list gives a null sprite, so a short sprite list costs a picture and not
// the row.
engine::SpritePtr At(const std::vector<engine::SpritePtr>& sprites, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return nullptr;
  return sprites[static_cast<std::size_t>(index)];
}

// The colours the level-start popup handed over for this level, taken out of the store.
std::vector<std::int32_t> TakeHandedOverColours(const LevelInfo& info) {
  const auto maxCount = static_cast<std::int32_t>(std::max(info.AvailableColors.size(), kColorBubbleTypes.size()));
  std::optional<std::vector<std::int32_t>> colours = ProgressKeys::ReadColourHandOver(info.Number, maxCount);
  // Deleted even when the read gave nothing, so a hand-over is not kept for a later popup.
  ProgressKeys::DeleteColourHandOver();
  return colours ? *colours : std::vector<std::int32_t>{};
}

}  // namespace

void LevelGoalsPopup::SetGoals(const LevelInfo& info) {
  // Taken before the early return, so the store is emptied even when no row can be built.
  const std::vector<std::int32_t> colours = TakeHandedOverColours(info);
  if (!goalGroup || !goalTemplate.Build) return;
  // Centres the row on zero: three goals at spacing 200 start at -200 and stand at -200, 0 and
  // 200.
  const float first = -goalSpacing * 0.5f * static_cast<float>(info.Goals.size() - 1);
  for (std::size_t i = 0; i < info.Goals.size(); ++i) {
    const LevelGoal* goal = info.Goals[i].get();
    engine::SpritePtr sprite;
    if (auto* bubbles = GoalAs<CollectBubblesGoal>(goal)) {
      sprite = At(ColorBubbleSprites, ToInt(bubbles->Type));
    } else if (auto* random = GoalAs<CollectRandomBubblesGoal>(goal)) {
      // A random goal's type is a position in the handed-over list. With colours {3, 0}, type
      // value 1 shows colour sprite 0.
      const auto index = static_cast<std::size_t>(ToInt(random->Type));
      if (index < colours.size())
        sprite = At(ColorBubbleSprites, colours[index]);
      else
        engine::Log::Warning("Goal " + random->ToString() + " has no handed-over colour to show");
    } else if (auto* collectables = GoalAs<CollectCollectablesGoal>(goal)) {
      sprite = At(CollectableBubbleSprites, ToInt(collectables->Type));
    } else if (GoalAs<CollectLeavesGoal>(goal)) {
      sprite = LeafSprite;
    }
    engine::GameObject* row = engine::GameObject::Instantiate(goalTemplate, goalGroup, false);
    if (auto* rect = row->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({first + goalSpacing * static_cast<float>(i), 0.0f});
    }
    if (auto* item = row->GetComponent<GoalItem>()) item->Initialize(sprite, goal->Amount);
  }
}

void LevelGoalsPopup::Start() {
  Popup::Start();
  StartCoroutine(CloseAndStart());
}

engine::Routine LevelGoalsPopup::CloseAndStart() {
  co_await engine::WaitForSeconds(ShowSeconds);
  Close();
}

void LevelGoalsPopup::Close() {
  // The timer, a tap, Escape and the back key all end up here; the attempt starts once.
  if (closed) return;
  closed = true;
  // The parent screen is fetched before the base class closes the popup, and the game starts after
  // that. A parent that is not a GameScreen gives null and starts nothing.
  auto* screen = dynamic_cast<GameScreen*>(ParentScreen);
  Popup::Close();
  if (screen && screen->GameLogic) screen->GameLogic->StartGame();
}

}  // namespace KorrinMirthbay
