#pragma once
// The score bar of the play screen: the score in digits, a bar that fills in whole percent of
// the three-star score, and three stars that light up once each (with their sparkles, the
// "Achieved" animation and the "StarProgressBar" chime) as their thresholds are reached.
#include <array>
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class UIParticles;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class ScoreStarWidget;

class ScoreWidget : public engine::Component {
public:
  engine::Text* scoreText = nullptr;
  engine::Image* progressBarImage = nullptr;
  ScoreStarWidget* star1Image = nullptr;
  ScoreStarWidget* star2Image = nullptr;
  ScoreStarWidget* star3Image = nullptr;
  engine::UIParticles* star1Particles = nullptr;
  engine::UIParticles* star2Particles = nullptr;
  engine::UIParticles* star3Particles = nullptr;
  std::int32_t star1 = 0;
  std::int32_t star2 = 0;
  std::int32_t star3 = 0;
  bool star1Achieved = false;
  bool star2Achieved = false;
  bool star3Achieved = false;

  // Prepares the bar for a level with its three star scores.
  void Fill(std::int32_t score1, std::int32_t score2, std::int32_t score3);
  void UpdateProgressBar(std::int32_t score);
  // value x 100 / star3 in whole numbers. A level without a positive three-star score shows a
  // full bar rather than dividing by zero.
  std::int32_t GetProgressValue(std::int32_t value) const;
  const char* TypeName() const override { return "ScoreWidget"; }

private:
  void Reach(bool& achieved, ScoreStarWidget* star, engine::UIParticles* particles);
};

}  // namespace KorrinMirthbay
