/*
 * Forwards static calls to the current engine's InputSystem, which is looked up afresh on every
 * call, so no pointer is kept from one engine to the next. Reads fall back to a neutral value when
 * there is no system: false, zero or a default struct. Feed calls go through FeedTarget and, where
 * they carry a position, ToScreen, and then only queue an event. A read made right after a feed
 * therefore still shows the old state until the system's next BeginFrame.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Feeding input without an input system is a set-up fault of the caller: say so, once.
InputSystem* FeedTarget() {
  InputSystem* input = InputSystem::Find();
  // The flag is static, so the warning appears once per process, even if a later engine also lacks
  // the system.
  static bool warned = false;
  if (!input && !warned) {
    warned = true;
    Log::Warning("Input fed without an InputSystem; add engine.AddSystem<InputSystem>() first");
  }
  return input;
}

// The mapping is done when the input is fed, not when it is applied, so a resize in between does
// not move a queued point. Without an installed mapping, reference (540, 960) on a 540 × 960
// screen becomes (270, 480).
Vector2 ToScreen(InputSystem& input, float x, float y, PointerSpace space) {
  return space == PointerSpace::Reference ? input.ReferenceToScreen({x, y}) : Vector2{x, y};
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  InputSystem* input = InputSystem::Find();
  return input && input->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  InputSystem* input = InputSystem::Find();
  return input && input->GetMouseButtonUp(button);
}

bool Input::GetMouseButton(int button) {
  InputSystem* input = InputSystem::Find();
  return input && input->GetMouseButton(button);
}

Vector2 Input::MousePosition() {
  InputSystem* input = InputSystem::Find();
  return input ? input->MousePosition() : Vector2{};
}

Vector2 Input::MouseScrollDelta() {
  InputSystem* input = InputSystem::Find();
  return input ? input->MouseScrollDelta() : Vector2{};
}

bool Input::GetKeyDown(Key key) {
  InputSystem* input = InputSystem::Find();
  return input && input->GetKeyDown(key);
}

bool Input::BackPressed() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }

PointerState Input::Pointer() {
  InputSystem* input = InputSystem::Find();
  return input ? input->Pointer() : PointerState{};
}

int Input::TouchCount() {
  InputSystem* input = InputSystem::Find();
  return input ? input->TouchCount() : 0;
}

Touch Input::GetTouch(int index) {
  InputSystem* input = InputSystem::Find();
  return input ? input->GetTouch(index) : Touch{};
}

void Input::FeedPress(float x, float y, PointerSpace space, int button) {
  if (InputSystem* input = FeedTarget()) input->QueuePress(ToScreen(*input, x, y, space), button);
}

void Input::FeedMove(float x, float y, PointerSpace space) {
  if (InputSystem* input = FeedTarget()) input->QueueMove(ToScreen(*input, x, y, space));
}

void Input::FeedRelease(float x, float y, PointerSpace space, int button) {
  if (InputSystem* input = FeedTarget()) input->QueueRelease(ToScreen(*input, x, y, space), button);
}

void Input::FeedTouchBegin(int finger, float x, float y, PointerSpace space) {
  if (InputSystem* input = FeedTarget()) input->QueueTouchBegin(finger, ToScreen(*input, x, y, space));
}

void Input::FeedTouchMove(int finger, float x, float y, PointerSpace space) {
  if (InputSystem* input = FeedTarget()) input->QueueTouchMove(finger, ToScreen(*input, x, y, space));
}

void Input::FeedTouchEnd(int finger, float x, float y, PointerSpace space) {
  if (InputSystem* input = FeedTarget()) input->QueueTouchEnd(finger, ToScreen(*input, x, y, space));
}

// Takes no position: a cancelled finger keeps the last one it had.
void Input::FeedTouchCancel(int finger) {
  if (InputSystem* input = FeedTarget()) input->QueueTouchCancel(finger);
}

void Input::FeedKey(Key key) {
  if (InputSystem* input = FeedTarget()) input->QueueKey(key);
}

}  // namespace engine
