#pragma once
// The points a popped bubble scores, shown where it was: outlined digits that rise and fade,
// then go back to their pool.
#include <cstdint>

#include "engine/Component.h"
#include "logic/IScoreText.h"

namespace engine {
class SpriteRenderer;
}

namespace KorrinMirthbay::content {

class FloatingScoreText : public engine::Component, public IScoreText {
public:
  static constexpr float RiseSeconds = 0.8f;
  static constexpr float RiseDistance = 0.6f;

  engine::SpriteRenderer* Fill = nullptr;
  engine::SpriteRenderer* Outline = nullptr;

  void Initialize(std::int32_t score) override;
  const char* TypeName() const override { return "FloatingScoreText"; }
};

}  // namespace KorrinMirthbay::content
