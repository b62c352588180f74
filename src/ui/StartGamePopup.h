#pragma once
// The level-start popup: the level's title, its bubbles, the stars earned, its goals, and the
// play button. Filling it also hands the level's colours, shuffled, to the play screen.
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "ui/Popup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class LevelInfo;
class ScreenTransition;

class StartGamePopup : public Popup {
public:
  std::vector<engine::SpritePtr> ColorBubbleSprites;        // by colour value; entry 0 unused
  std::vector<engine::SpritePtr> CollectableBubbleSprites;  // by collectable value
  engine::SpritePtr LeafSprite;
  engine::Text* levelText = nullptr;
  engine::Text* numBubblesText = nullptr;
  engine::SpritePtr enabledStarSprite;
  engine::Image* star1Image = nullptr;
  engine::Image* star2Image = nullptr;
  engine::Image* star3Image = nullptr;
  // One goal entry: an image and an amount text somewhere in its tree.
  engine::Template goalTemplate;
  engine::GameObject* goalGroup = nullptr;
  // The goal entries sit in a row across goalGroup, this far apart (canvas units).
  float GoalSpacing = 200.0f;
  engine::GameObject* playButton = nullptr;
  // Fades to the play scene.
  ScreenTransition* Transition = nullptr;

  // Fills the popup for level levelNum; false (the popup left as it is) when the level cannot
  // be read.
  bool LoadLevelData(std::int32_t levelNum);
  // Fills the popup from a level description already read.
  void Fill(std::int32_t levelNum, const LevelInfo& info);
  void OnPlayButtonPressed();
  void OnCloseButtonPressed() { Close(); }
  std::int32_t NumLevel() const { return numLevel; }
  const char* TypeName() const override { return "StartGamePopup"; }

private:
  engine::SpritePtr Sprite(const std::vector<engine::SpritePtr>& sprites, std::int32_t index) const;
  std::int32_t numLevel = 0;
};

}  // namespace KorrinMirthbay
