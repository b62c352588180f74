#pragma once
// The popup that opens an attempt: the level's goals with their pictures and amounts. It
// takes the colour hand-over of the level-start popup out of the store and closes itself after
// 1.5 s, or sooner on a tap, Escape or the back key; its closing starts the game (which spends
// the attempt's life).
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"

namespace KorrinMirthbay {

class LevelInfo;

class LevelGoalsPopup : public Popup {
public:
  static constexpr float ShowSeconds = 1.5f;

  std::vector<engine::SpritePtr> ColorBubbleSprites;
  std::vector<engine::SpritePtr> CollectableBubbleSprites;
  engine::SpritePtr LeafSprite;
  engine::GameObject* goalGroup = nullptr;
  engine::Template goalTemplate;
  // Canvas units between the centres of two goals.
  float goalSpacing = 200.0f;

  void SetGoals(const LevelInfo& info);
  void Start() override;
  // Closes the popup and starts the attempt, whatever closed it; later calls do nothing.
  void Close() override;
  const char* TypeName() const override { return "LevelGoalsPopup"; }

private:
  engine::Routine CloseAndStart();

  bool closed = false;
};

}  // namespace KorrinMirthbay
