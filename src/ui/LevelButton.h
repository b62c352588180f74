#pragma once
// One level on the map: the current level, a won level with its stars, or a locked one with a
// padlock. Pressing an open level offers its start popup (or the lives popup without lives).
#include <array>
#include <cstdint>

#include "engine/localization/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "ui/PopupIds.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class BaseScreen;

class LevelButton : public engine::Component {
public:
  static engine::LocalizedText MissingLevelText() { return engine::Tr("This level does not exist."); }
  static engine::LocalizedText UnreadableLevelText() { return engine::Tr("This level could not be read."); }
  static constexpr const char* StartPopupPath = PopupIds::LevelStart;
  static constexpr const char* AlertPopupPath = PopupIds::Alert;
  // The lives offer, opened instead of the level when no life is left.
  static constexpr const char* LivesPopupPath = PopupIds::Lives;

  std::int32_t NumLevel = 1;
  engine::SpritePtr currentButtonSprite;
  engine::SpritePtr playedButtonSprite;
  engine::SpritePtr lockedButtonSprite;
  engine::SpritePtr yellowStarSprite;
  engine::Image* buttonImage = nullptr;
  engine::Text* numLevelTextBlue = nullptr;
  engine::Text* numLevelTextPink = nullptr;
  engine::GameObject* star1 = nullptr;
  engine::GameObject* star2 = nullptr;
  engine::GameObject* star3 = nullptr;
  engine::GameObject* lockObject = nullptr;

  void Start() override;
  // A locked level refuses with a shake; an open one gets its start popup.
  void OnButtonPressed();
  // The start popup of a level on any screen, or what stands in its way: the lives shop
  // without a life, an alert for a level that is missing or cannot be read.
  static void OpenStartPopup(BaseScreen& screen, std::int32_t levelNum);
  bool IsLocked() const;
  const char* TypeName() const override { return "LevelButton"; }

private:
  std::array<engine::GameObject*, 3> Stars() const { return {star1, star2, star3}; }
};

}  // namespace KorrinMirthbay
