#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Button::ClickedEvent::Invoke() {
  // By index over the count at the start: a listener may add listeners or close the popup.
  std::size_t count = listeners.size();
  for (std::size_t i = 0; i < count && i < listeners.size(); ++i) {
    std::function<void()> listener = listeners[i];
    if (listener) listener();
  }
}

void Button::Click() {
  if (!Interactable || !IsActiveAndEnabled()) return;
  ++clicks;
  onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& event) {
  if (event.button != 0 || !Interactable) return;
  pressed = true;
}

void Button::OnPointerUp(const PointerEventData& /*event*/) { pressed = false; }

void Button::OnPointerClick(const PointerEventData& event) {
  if (event.button != 0) return;
  Click();
}

}  // namespace engine
