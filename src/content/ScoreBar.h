#pragma once
// The score bar of the top bar: the score in big outlined digits, a bar that fills towards
// the three-star score, and three stars that light up (with a little pop) as they are reached.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "logic/IGameUi.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay::content {

class ScoreBar : public engine::Component, public IGameUi {
public:
  engine::Image* Fill = nullptr;
  std::array<engine::Image*, 3> Stars{};
  engine::Text* ScoreText = nullptr;
  float BarWidth = 432.0f;

  // Places the stars at their thresholds along the bar and resets the display.
  void Setup(std::int32_t star1, std::int32_t star2, std::int32_t star3);
  void UpdateScore(std::int32_t score) override;
  std::int32_t StarsReached() const { return starsReached; }
  const char* TypeName() const override { return "ScoreBar"; }

private:
  std::array<std::int32_t, 3> thresholds{};
  std::int32_t starsReached = 0;
};

}  // namespace KorrinMirthbay::content
