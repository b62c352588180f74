#pragma once
// One goal of the goals popup: the goal's picture and how many to collect.
#include <cstdint>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class GoalItem : public engine::Component {
public:
  engine::Image* bubbleImage = nullptr;
  engine::Text* amountText = nullptr;

  void Initialize(const engine::SpritePtr& sprite, std::int32_t amount);
  const char* TypeName() const override { return "GoalItem"; }
};

}  // namespace KorrinMirthbay
