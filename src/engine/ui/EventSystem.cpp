/*
 * Turns one pointer sample per frame into handler callbacks. Process drives a small state machine:
 * Down finds and stores the press and drag handlers, Move may start a drag and feeds it, and Up
 * clears the state and ends the press. The event object lives through the whole press, so each
 * step computes its delta from the position the last one left. Down and Up read the hit list,
 * which Process must refresh first.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace engine {

EventSystem::EventSystem(UISystem& owner) : ui(owner) { hits.reserve(16); }

EventSystem* EventSystem::Current() {
  if (!Engine::HasCurrent()) return nullptr;
  UISystem* system = Engine::Current().GetSystem<UISystem>();
  return system ? &system->Events() : nullptr;
}

bool EventSystem::IsPointerOverUI() {
  EventSystem* events = Current();
  return events && events->PointerOverUI();
}

float EventSystem::DragThreshold() const {
  // Zero counts as an override too: the drag then starts at the first Move, even without movement.
  if (dragThresholdOverride >= 0.0f) return dragThresholdOverride;
  // About a third of a millimetre of finger travel; never below 10 pixels.
  float dpi = Engine::HasCurrent() ? Engine::Current().Dpi() : 160.0f;
  // At 160 dpi the product is 9.6, so 10 applies; at 400 dpi it is 24.
  return std::max(10.0f, dpi * 0.06f);
}

Component* EventSystem::FindHandler(GameObject* object, bool forDrag) {
  for (GameObject* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      // A disabled handler is passed over, so the press can reach one further up.
      if (!c->IsActiveAndEnabled()) continue;
      auto* handler = dynamic_cast<PointerHandler*>(c.get());
      if (handler && (forDrag ? handler->HandlesDrag() : handler->HandlesPress())) return c.get();
    }
  }
  return nullptr;
}

EventSystem::HandlerRef EventSystem::MakeRef(Component* component) {
  HandlerRef ref;
  if (!component) return ref;
  ref.component = component;
  ref.handler = dynamic_cast<PointerHandler*>(component);
  ref.owner = component->Owner().Ref();
  return ref;
}

GameObject* EventSystem::PressTarget() const { return pressing && pressHandler ? pressHandler.owner.Get() : nullptr; }

GameObject* EventSystem::TopHit() { return hits.empty() ? nullptr : hits.front().gameObject; }

bool EventSystem::PointerOverElement() {
  std::int64_t frame = Time::FrameCount();
  // Process clears the flag because the pointer may have moved; the frame number catches queries
  // made in a later frame before the next Process.
  if (!overElementKnown || overElementFrame != frame) {
    ui.RaycastAll(pointerPosition, hits);
    overElement = !hits.empty();
    overElementKnown = true;
    overElementFrame = frame;
  }
  return overElement;
}

void EventSystem::Process(const PointerSample& sample) {
  pointerPosition = sample.position;
  overElementKnown = false;
  // Presses and releases need to know what is under the pointer; a still pointer does not.
  if (sample.pressedThisFrame || sample.releasedThisFrame) PointerOverElement();
  if (sample.pressedThisFrame) {
    if (pressing) Up(sample);  // a release we never saw
    Down(sample);
  } else if (pressing && (sample.held || sample.releasedThisFrame)) {
    // Runs on the release frame as well, before Up, so the last movement can still start a drag
    // and cancel the click.
    Move(sample);
  }
  if (sample.releasedThisFrame && pressing) Up(sample);
  // A press whose pointer vanished without a release (focus lost) ends here.
  if (pressing && !sample.held && !sample.pressedThisFrame && !sample.releasedThisFrame) {
    // Must precede Up: the hit list was not refreshed for this sample, and clearing the flag keeps
    // Up from consulting it.
    eligibleForClick = false;
    Up(sample);
  }
}

void EventSystem::Down(const PointerSample& sample) {
  pressing = true;
  dragging = false;
  eligibleForClick = true;
  pressOverUI = overElement;
  event = PointerEventData{};
  event.position = sample.position;
  event.pressPosition = sample.position;
  event.pressedObject = TopHit();
  pressHandler = MakeRef(FindHandler(event.pressedObject, false));
  dragHandler = MakeRef(FindHandler(event.pressedObject, true));
  if (pressHandler) pressHandler.handler->OnPointerDown(event);
  if (dragHandler) {
    dragHandler.handler->OnInitializePotentialDrag(event);
    // Tested again because the callback just made may have affected the handler's object.
    if (dragHandler && dragHandler.handler->DragsAtOnce()) BeginDrag();
  }
}

void EventSystem::Move(const PointerSample& sample) {
  event.delta = sample.position - event.position;
  event.position = sample.position;
  if (!dragging && dragHandler && Vector2::Distance(sample.position, event.pressPosition) >= DragThreshold()) {
    BeginDrag();
  }
  // The frame that starts a drag also reports movement, but only its own: pressed at x 100 with a
  // threshold of 10, samples at 106 and 112 begin the drag with a delta of 6.
  if (dragging && dragHandler && (event.delta.x != 0.0f || event.delta.y != 0.0f)) {
    dragHandler.handler->OnDrag(event);
  }
}

void EventSystem::BeginDrag() {
  dragging = true;
  dragHandler.handler->OnBeginDrag(event);
  // A drag taken by another handler means the press was not meant as a click.
  if (!(dragHandler == pressHandler)) CancelPress();
}

void EventSystem::CancelPress() {
  eligibleForClick = false;
  if (pressHandler) pressHandler.handler->OnPointerUp(event);
  // Emptying the reference keeps Up from sending a second OnPointerUp.
  pressHandler = HandlerRef{};
}

void EventSystem::Up(const PointerSample& sample) {
  event.delta = sample.position - event.position;
  event.position = sample.position;
  HandlerRef press = pressHandler;
  HandlerRef drag = dragHandler;
  bool wasDragging = dragging;
  // State is reset before any callback, so handlers that query this object see the press as
  // already over; the local copies carry on.
  pressing = false;
  dragging = false;
  pressHandler = HandlerRef{};
  dragHandler = HandlerRef{};
  if (press) {
    press.handler->OnPointerUp(event);
    // A click needs the release over the same handler the press went to.
    if (eligibleForClick && press && MakeRef(FindHandler(TopHit(), false)) == press) {
      press.handler->OnPointerClick(event);
    }
  }
  if (wasDragging && drag) drag.handler->OnEndDrag(event);
  eligibleForClick = false;
}

}  // namespace engine
