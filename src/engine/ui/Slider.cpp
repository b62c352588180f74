/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Setters and
 * pointer events all end in Set, which cleans the number, stores it, places the visuals and then
 * calls the listeners if it changed. Pointer input first becomes a fraction of the track, which
 * the direction may flip.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetRange(float min, float max) {
  // The bounds may come in either order: 10 and 2 give the range 2 to 10. The current value is
  // then fitted in, and listeners hear it if that moved it.
  minValue = std::min(min, max);
  maxValue = std::max(min, max);
  Set(value, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers = on;
  Set(value, true);
}

float Slider::Clean(float raw) const {
  // NaN fails every comparison, so clamp would let it through.
  if (std::isnan(raw)) raw = minValue;
  float v = std::clamp(raw, minValue, maxValue);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float newValue) { Set(newValue, true); }

void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Slider::Set(float raw, bool notify) {
  float cleaned = Clean(raw);
  bool changed = cleaned != value;
  value = cleaned;
  // Runs even for an unchanged value, because a new range can move the handle while the value
  // stays put.
  UpdateVisuals();
  if (!changed || !notify) return;
  // A listener may add or clear listeners while it runs. The fixed count leaves added ones out of
  // this round, and the size check stops after a clear.
  std::size_t count = listeners.size();
  for (std::size_t i = 0; i < count && i < listeners.size(); ++i) {
    // A copy, so the function being run survives a change to the vector.
    std::function<void(float)> listener = listeners[i];
    if (listener) listener(value);
  }
}

float Slider::NormalizedValue() const {
  // An empty range counts as 0 instead of dividing by zero.
  return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(math::Lerp(minValue, maxValue, math::Clamp01(normalized)));
}

bool Slider::Vertical() const {
  return SliderDirection == Direction::BottomToTop || SliderDirection == Direction::TopToBottom;
}

bool Slider::Reversed() const {
  return SliderDirection == Direction::RightToLeft || SliderDirection == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  int axis = Vertical() ? 1 : 0;
  auto setAxis = [axis](Vector2 v, float f) {
    if (axis == 0)
      v.x = f;
    else
      v.y = f;
    return v;
  };
  if (FillRect) {
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The other axis keeps its anchors.
    Vector2 min = setAxis(FillRect->AnchorMin(), Reversed() ? 1.0f - n : 0.0f);
    Vector2 max = setAxis(FillRect->AnchorMax(), Reversed() ? 1.0f : n);
    FillRect->SetAnchors(min, max);
  }
  if (HandleRect) {
    float at = Reversed() ? 1.0f - n : n;
    HandleRect->SetAnchors(setAxis(HandleRect->AnchorMin(), at), setAxis(HandleRect->AnchorMax(), at));
  }
}

// The track is the area the handle (or else the fill) moves in: its parent's rectangle.
RectTransform* Slider::Track() const {
  RectTransform* moving = HandleRect ? HandleRect : FillRect;
  // Anchors are fractions of the parent's rectangle, so measuring the pointer in that same
  // rectangle puts the handle under it.
  if (moving && moving->ParentRectTransform()) return moving->ParentRectTransform();
  return Owner().GetComponent<RectTransform>();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  RectTransform* track = Track();
  if (!track) return;
  Rect r = track->GetRect();
  Vector2 local = track->ScreenToLocal(screenPoint);
  // With r.x = -100, a width of 200 and local.x = -40, t is 0.3; a range of 0 to 10 then gives 3,
  // or 7 when reversed.
  float t = Vertical() ? (r.height > 0.0f ? (local.y - r.y) / r.height : 0.0f)
                       : (r.width > 0.0f ? (local.x - r.x) / r.width : 0.0f);
  t = math::Clamp01(t);
  SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  if (event.button != 0 || !Interactable) return;
  SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  // Tested on each event, so switching Interactable off stops a drag already under way.
  if (event.button != 0 || !Interactable) return;
  SetFromPointer(event.position);
}

}  // namespace engine
