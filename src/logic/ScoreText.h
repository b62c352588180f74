#pragma once
// The points a bubble scored, floating where it left the board: an outlined number that
// shows for textDuration, fades over fadeDuration and goes back to its pool.
#include <cstdint>

#include "engine/scene/Component.h"
#include "logic/IScoreText.h"

namespace engine {
class SpriteRenderer;
}

namespace KorrinMirthbay {

class ScoreText : public engine::Component, public IScoreText {
public:
  // World units the text rises while it shows.
  static constexpr float RiseDistance = 0.6f;
  // Half the height of the digits in world units (44 px glyphs at 200 px per unit, outlined).
  static constexpr float HalfHeight = 0.13f;

  float textDuration = 1.0f;
  float fadeDuration = 0.2f;
  // The digits and their outline, drawn in the world over the board.
  engine::SpriteRenderer* scoreText = nullptr;
  engine::SpriteRenderer* scoreTextBorder = nullptr;
  float accTime = 0.0f;

  // Whether the digits are rasterised at all: a run that draws nothing (a simulation, the bot's
  // attempts) skips the font work and leaves the text without sprites. On by default.
  static void SetDigitsRendered(bool rendered);

  void Initialize(std::int32_t score) override;
  void OnEnable() override;
  void Update() override;
  const char* TypeName() const override { return "ScoreText"; }

private:
  void KeepBelowTopBar();
};

}  // namespace KorrinMirthbay
