#pragma once
// A horizontal (or vertical) value control: a press or drag on it sets the value from the
// pointer's position along the track. The fill rectangle stretches from the start of the
// track to the value; the handle sits at the value. Listeners hear every change of value.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class Slider : public Component, public PointerHandler {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Laid out by the slider: anchors follow the value. Either may be null.
  RectTransform* FillRect = nullptr;
  RectTransform* HandleRect = nullptr;
  Direction SliderDirection = Direction::LeftToRight;
  bool Interactable = true;

  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool value);

  float Value() const { return value; }
  // Clamped to the range (and rounded with WholeNumbers); listeners hear a change.
  void SetValue(float newValue);
  // Sets the value without telling the listeners (for filling a popup from the store).
  void SetValueWithoutNotify(float newValue);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void AddListener(std::function<void(float)> listener) { listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners.clear(); }

  // Places fill and handle for the current value.
  void UpdateVisuals();

  bool HandlesDrag() const override { return Interactable; }
  bool DragsAtOnce() const override { return true; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void Awake() override { UpdateVisuals(); }
  const char* TypeName() const override { return "Slider"; }

private:
  float Clean(float raw) const;
  void Set(float raw, bool notify);
  void SetFromPointer(Vector2 screenPoint);
  bool Vertical() const;
  bool Reversed() const;
  RectTransform* Track() const;

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  std::vector<std::function<void(float)>> listeners;
};

}  // namespace engine
