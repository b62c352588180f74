#pragma once
// A burst of sparkles drawn in the interface (above panels, where world particles would hide
// behind them): small pictures that fly out from the element's centre, shrink and fade. The
// pattern is fixed rather than random, so a burst never moves the game's random draws.
#include <cstdint>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class Image;

class UIParticles : public Component {
public:
  SpritePtr Sprite;
  int Count = 12;
  float Distance = 140.0f;  // canvas units the sparkles travel
  float Size = 36.0f;       // canvas units at the start
  float Duration = 0.7f;    // seconds
  Color StartColor = Color::White();
  Color EndColor = Color::White().WithAlpha(0.0f);

  void Awake() override;
  void Play();
  // Ends the burst and hides the sparkles.
  void Stop();
  bool IsPlaying() const { return playing; }
  const char* TypeName() const override { return "UIParticles"; }

private:
  void Pose(float t);

  std::vector<Image*> sparkles;
  bool playing = false;
};

}  // namespace engine
