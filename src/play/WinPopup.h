#pragma once
// The popup of a won level: up to three big stars that pop in one by one with sparkles, the
// score counting up to this attempt's score, the goals with their ticks, and the way on to
// the next level.
#include <cstdint>

#include "engine/Sprite.h"
#include "play/EndGamePopup.h"

namespace engine {
class Image;
class UIParticles;
}  // namespace engine

namespace KorrinMirthbay {

class WinPopup : public EndGamePopup {
public:
  // Seconds between two stars popping in, and the score's count-up.
  static constexpr float StarInterval = 0.35f;
  static constexpr float CountUpSeconds = 0.8f;

  engine::Image* star1 = nullptr;
  engine::Image* star2 = nullptr;
  engine::Image* star3 = nullptr;
  engine::UIParticles* star1Particles = nullptr;
  engine::UIParticles* star2Particles = nullptr;
  engine::UIParticles* star3Particles = nullptr;
  engine::SpritePtr disabledStarSprite;
  // Leads to the next level's start popup; hidden when there is no next level.
  engine::GameObject* nextButton = nullptr;
  // Stands beside Next; alone in the middle when Next is hidden.
  engine::GameObject* replayButton = nullptr;

  void Start() override;
  // Stars above n show the disabled sprite without sparkles; other values than 0, 1 and 2
  // leave all three stars as they are.
  void SetStars(std::int32_t n);
  std::int32_t StarsShown() const { return starsShown; }
  // The number of the level after the one won; 0 outside a level.
  std::int32_t NextLevelNum() const;
  // Opens the next level's start popup above this one (or the lives shop without a life);
  // closing it comes back here.
  void OnNextButtonPressed();
  const char* TypeName() const override { return "WinPopup"; }

private:
  std::int32_t starsShown = 3;
};

}  // namespace KorrinMirthbay
