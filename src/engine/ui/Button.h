#pragma once
// A clickable interface element: a press that starts on it and is released on it is a
// click, which calls the onClick listeners in the order they were added. While not
// Interactable it still catches the pointer (nothing below reacts) but does nothing.
// IsPressed() lets a look (a squash, a tint) follow the press.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
  // A list of callbacks bound when the interface is built.
  class ClickedEvent {
  public:
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }
    // Calls every listener; listeners added meanwhile wait for the next click.
    void Invoke();

  private:
    std::vector<std::function<void()>> listeners;
  };

  ClickedEvent onClick;
  bool Interactable = true;

  // True from a press on the button until its release or cancellation.
  bool IsPressed() const { return pressed; }
  // Clicks delivered so far (ignored clicks do not count).
  int ClickCount() const { return clicks; }
  // What a click does; the event system calls it, and scripts may too.
  void Click();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void OnDisable() override { pressed = false; }
  const char* TypeName() const override { return "Button"; }

private:
  bool pressed = false;
  int clicks = 0;
};

}  // namespace engine
