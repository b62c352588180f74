#pragma once
// Pointer routing for the interface. Each frame the interface system hands it the primary
// pointer (mouse button 0 or the first finger); it casts the interface ray and sends the
// events to the components that handle them, looked up from the element hit towards its
// parents:
//   - down on the press handler found under the pointer;
//   - up to that same handler, and a click when the release is over it again;
//   - once the pointer has moved beyond a small threshold (at once for handlers that drag
//     immediately, like sliders) drags go to the drag handler found at the press; a drag
//     taken by another handler cancels the press (so a list scrolls instead of clicking).
// A press that starts over an interface element is "over UI" until released, so the game
// can ignore aim presses that began on a button.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class UISystem;

struct PointerEventData {
  Vector2 position{};                   // screen pixels, origin bottom-left
  Vector2 pressPosition{};              // where the press started
  Vector2 delta{};                      // movement since the last event of this press
  int button = 0;                       // 0: the primary button or finger
  GameObject* pressedObject = nullptr;  // the element hit when the press started
};

// Implemented by components that react to the pointer (buttons, sliders, scroll views, and
// the game's own animated buttons). Handlers are found only on active, enabled components.
class PointerHandler {
public:
  virtual ~PointerHandler() = default;
  // Receives down, up and click.
  virtual bool HandlesPress() const { return true; }
  // Receives drags (begin, each move, end).
  virtual bool HandlesDrag() const { return false; }
  // Begins its drag at the press, without waiting for the movement threshold.
  virtual bool DragsAtOnce() const { return false; }

  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  // The press ended: released, or cancelled because a drag elsewhere took the pointer.
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
  // A press landed where this handler may start a drag (a scroll view stops gliding).
  virtual void OnInitializePotentialDrag(const PointerEventData& /*event*/) {}
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  std::size_t depth = 0;  // position in the draw order; higher draws later (on top)
};

// The state of the primary pointer for one frame.
struct PointerSample {
  Vector2 position{};
  bool pressedThisFrame = false;
  bool held = false;
  bool releasedThisFrame = false;
};

class EventSystem {
public:
  explicit EventSystem(UISystem& ui);

  // The event system of the running engine's interface system, or null without one.
  static EventSystem* Current();
  // Shorthand for the game: whether the pointer is over an interface element now, or is
  // held in a press that started on one. False without an interface system.
  static bool IsPointerOverUI();

  // Routes one frame of the pointer.
  void Process(const PointerSample& sample);

  // The pointer (where the last Process saw it) lies over an interface element now.
  bool PointerOverElement();
  // The current press (if any) started over an interface element.
  bool PressStartedOverUI() const { return pressing && pressOverUI; }
  bool PointerOverUI() { return PressStartedOverUI() || PointerOverElement(); }
  bool IsPressing() const { return pressing; }
  bool IsDragging() const { return dragging; }
  // The handler's object that received the current press, or null.
  GameObject* PressTarget() const;

  // Pixels the pointer must travel before a press turns into a drag.
  float DragThreshold() const;
  void SetDragThreshold(float pixels) { dragThresholdOverride = pixels; }

  // Finds the first active handler on object or its parents (press or drag handlers).
  static Component* FindHandler(GameObject* object, bool forDrag);

private:
  struct HandlerRef {
    Component* component = nullptr;
    PointerHandler* handler = nullptr;
    ObjectRef owner;
    explicit operator bool() const { return handler && owner; }
    bool operator==(const HandlerRef& o) const { return component == o.component; }
  };
  static HandlerRef MakeRef(Component* component);
  void Down(const PointerSample& sample);
  void Move(const PointerSample& sample);
  void Up(const PointerSample& sample);
  void BeginDrag();
  void CancelPress();
  GameObject* TopHit();

  UISystem& ui;
  std::vector<RaycastResult> hits;  // reused every frame
  PointerEventData event;
  HandlerRef pressHandler;
  HandlerRef dragHandler;
  bool pressing = false;
  bool pressOverUI = false;
  bool dragging = false;
  bool eligibleForClick = false;
  Vector2 pointerPosition{};
  // The ray cast under a still pointer is done only when asked, once per frame.
  bool overElement = false;
  bool overElementKnown = false;
  std::int64_t overElementFrame = -1;
  float dragThresholdOverride = -1.0f;
};

}  // namespace engine
