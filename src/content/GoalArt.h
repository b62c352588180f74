#pragma once
// The pictures of the goals, shared by the goal bar and the goal rows of the popups: bubbles
// indexed by the ColorBubbleType value, collectables by the CollectableBubbleType value.
#include <vector>

#include "engine/render/Sprite.h"

namespace KorrinMirthbay::content {

class GoalArt {
public:
  GoalArt() = delete;
  static std::vector<engine::SpritePtr> BubbleSprites();
  static std::vector<engine::SpritePtr> CollectableSprites();
  static engine::SpritePtr LeafSprite();
};

}  // namespace KorrinMirthbay::content
