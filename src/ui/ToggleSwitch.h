#pragma once
// An on/off switch of the settings: a tap anywhere on it flips it. The knob slides to the
// track's right end for on and its left end for off, the track's colour and the row's icon
// follow the state, and the state is told to the listener.
#include <functional>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace KorrinMirthbay {

class SpriteSwapper;

class ToggleSwitch : public engine::Component {
public:
  engine::RectTransform* knob = nullptr;
  engine::Image* track = nullptr;
  SpriteSwapper* icon = nullptr;
  engine::SpritePtr onTrack;
  engine::SpritePtr offTrack;
  // Where the knob's centre sits, in the track's space, for each state.
  float knobOnX = 0.0f;
  float knobOffX = 0.0f;
  std::function<void(bool)> onChanged;

  bool IsOn() const { return on; }
  // Flips the switch and tells the listener.
  void Toggle() { SetOn(!on); }
  void SetOn(bool value);
  // Shows a state read from the save without telling anyone.
  void SetOnWithoutNotify(bool value);
  const char* TypeName() const override { return "ToggleSwitch"; }

private:
  void Show();
  bool on = true;
};

}  // namespace KorrinMirthbay
