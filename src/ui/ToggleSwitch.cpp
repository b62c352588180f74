/*
 * Every change goes through the on flag, from which Show redraws the knob, track and icon. SetOn
 * also calls onChanged afterwards, even when the value is the same as before.
 */
#include "ui/ToggleSwitch.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "ui/SpriteSwapper.h"

namespace KorrinMirthbay {

void ToggleSwitch::SetOn(bool value) {
  SetOnWithoutNotify(value);
  if (onChanged) onChanged(on);
}

void ToggleSwitch::SetOnWithoutNotify(bool value) {
  on = value;
  Show();
}

void ToggleSwitch::Show() {
  if (knob) knob->SetAnchoredPosition({on ? knobOnX : knobOffX, 0.0f});
  if (track && onTrack && offTrack) track->SetSprite(on ? onTrack : offTrack);
  if (icon) icon->SetEnabled(on);
}

}  // namespace KorrinMirthbay
