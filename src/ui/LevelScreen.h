#pragma once
// The level map: a vertical scroll view of level buttons along a path, scrolled to the current
// level, with the avatar that stands above it (and walks there from the level just won when
// that win unlocked it). Rebuilt from the store every time the scene starts.
#include <cstdint>

#include "engine/platform/Math.h"
#include "engine/scene/GameObject.h"
#include "ui/BaseScreen.h"

namespace engine {
class ScrollRect;
}

namespace KorrinMirthbay {

class LevelButton;

class LevelScreen : public BaseScreen {
public:
  static constexpr float WalkDelay = 0.5f;
  static constexpr float WalkSeconds = 0.8f;
  // How far the scroll view moves up on a tablet (canvas units).
  static constexpr float TabletViewLift = 300.0f;

  engine::ScrollRect* scrollRect = nullptr;
  // The scroll view's content; the level buttons are among its children.
  engine::GameObject* scrollView = nullptr;
  engine::Template avatarTemplate;
  engine::GameObject* avatar = nullptr;
  // The avatar stands this far above its button (canvas units; one world unit of the map).
  float AvatarLift = 192.0f;

  void Start() override;
  void OnOpenPopup() override;
  void OnOpenClose() override;
  void OnSettingsButtonPressed();
  void OnInfoButtonPressed();
  const char* TypeName() const override { return "LevelScreen"; }

  // The button the avatar goes to: the current level's, or the last one when every level is won.
  LevelButton* TargetButton() const { return targetButton; }
  // The level whose button the avatar is nearest above (0 without an avatar), and whether it
  // is still on its way there.
  std::int32_t AvatarLevel() const;
  bool IsAvatarWalking() const;
  // The stored next level, with 0 read as 1.
  static std::int32_t CurrentLevel();

private:
  void ScrollTo(LevelButton& target);
  engine::Vector2 AvatarPositionAbove(LevelButton& button) const;
  void FinishArranging();

  LevelButton* targetButton = nullptr;
};

}  // namespace KorrinMirthbay
