/*
 * Previews a level before play and prepares its start. LoadLevelData reads the level and passes it
 * to Fill, which writes the texts, stars and goal entries and stores a shuffled colour list for
 * the play screen. The play button then records numLevel as the selected level and starts the
 * scene change, so one of the two fill calls has to come before it.
 */
#include "ui/StartGamePopup.h"

#include <string>

#include "core/ListShuffle.h"
#include "core/ProgressKeys.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "level/CollectBubblesGoal.h"
#include "level/CollectCollectablesGoal.h"
#include "level/CollectLeavesGoal.h"
#include "level/CollectRandomBubblesGoal.h"
#include "level/FileUtils.h"
#include "ui/ScreenTransition.h"

namespace KorrinMirthbay {

// An index outside the list gives null, which Fill takes as "keep the template's image".
engine::SpritePtr StartGamePopup::Sprite(const std::vector<engine::SpritePtr>& sprites, std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < sprites.size() ? sprites[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

bool StartGamePopup::LoadLevelData(std::int32_t levelNum) {
  numLevel = levelNum;
  std::optional<LevelInfo> info;
  // A level that throws while loading is logged and then ends like one that came back empty: info
  // stays unset and the result is false.
  try {
    info = FileUtils::LoadLevel(levelNum);
  } catch (const std::exception& error) {
    engine::Log::Error("Level " + std::to_string(levelNum) + " cannot be previewed: " + error.what());
  }
  if (!info) return false;
  Fill(levelNum, *info);
  return true;
}

void StartGamePopup::Fill(std::int32_t levelNum, const LevelInfo& level) {
  numLevel = levelNum;
  const LevelInfo* info = &level;
  if (levelText) levelText->SetText(engine::Tr("Level {0}").Arg(levelNum));
  if (numBubblesText) numBubblesText->SetText(engine::LocalizedText::Number(info->NumBubbles));

  const std::int32_t stars = ProgressKeys::LevelStars(levelNum).Get();
  engine::Image* images[] = {star1Image, star2Image, star3Image};
  for (int i = 0; i < 3; ++i) {
    // With 2 stars the first two images light up and the third keeps its sprite; a stored value
    // above 3 lights none.
    if (images[i] && stars >= i + 1 && stars <= 3) images[i]->SetSprite(enabledStarSprite);
  }

  // The colour hand-over: the play screen reads the same shuffled list, so a random goal's
  // colour shown here is the colour the level uses. It names its level and is written whole.
  std::vector<ColorBubbleType> colors = info->AvailableColors;
  // Only this copy is shuffled, and it has to happen before the goals are drawn, because random
  // goals look up their colour in it. The hand-over is stored ahead of the goalGroup check, so it
  // is written even when no goals can be shown.
  ListShuffle::Shuffle(colors);
  std::vector<std::int32_t> handOver;
  handOver.reserve(colors.size());
  for (ColorBubbleType color : colors) handOver.push_back(ToInt(color));
  ProgressKeys::StoreColourHandOver(info->Number, handOver);

  if (!goalGroup || !goalTemplate.Build) return;
  const float count = static_cast<float>(info->Goals.size());
  float index = 0.0f;
  for (const auto& goal : info->Goals) {
    engine::GameObject* entry = engine::GameObject::Instantiate(goalTemplate, goalGroup, false);
    if (auto* rect = entry->GetComponent<engine::RectTransform>()) {
      // Centres the row on the group: with a spacing of 200, three goals sit at -200, 0 and 200,
      // and two at -100 and 100. The height stays as the template set it.
      rect->SetAnchoredPosition({(index - (count - 1.0f) * 0.5f) * GoalSpacing, rect->AnchoredPosition().y});
    }
    // Advanced before the goal's kind is looked at, so an entry skipped below still keeps its
    // place in the row.
    index += 1.0f;
    engine::SpritePtr sprite;
    if (auto* bubbles = GoalAs<CollectBubblesGoal>(goal.get())) {
      sprite = Sprite(ColorBubbleSprites, ToInt(bubbles->Type));
    } else if (auto* random = GoalAs<CollectRandomBubblesGoal>(goal.get())) {
      // A random goal's Type is a position in the shuffled list, not a colour; a position past the
      // end leaves the sprite null.
      const auto slot = static_cast<std::size_t>(random->Type);
      if (slot < colors.size()) sprite = Sprite(ColorBubbleSprites, ToInt(colors[slot]));
    } else if (auto* collectables = GoalAs<CollectCollectablesGoal>(goal.get())) {
      sprite = Sprite(CollectableBubbleSprites, static_cast<std::int32_t>(collectables->Type));
    } else if (GoalAs<CollectLeavesGoal>(goal.get())) {
      sprite = LeafSprite;
    } else {
      continue;  // an entry left as the template made it
    }
    if (auto* image = entry->GetComponentInChildren<engine::Image>(true); image && sprite) image->SetSprite(sprite);
    if (auto* amount = entry->GetComponentInChildren<engine::Text>(true)) amount->SetText(std::to_string(goal->Amount));
  }
}

void StartGamePopup::OnPlayButtonPressed() {
  // Stored before the fade starts, so the choice is already saved when the next scene loads.
  ProgressKeys::LastSelectedLevel().Set(numLevel);
  if (Transition) Transition->PerformTransition();
}

}  // namespace KorrinMirthbay
