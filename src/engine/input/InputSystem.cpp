/*
 * Turns SDL events and fed input into per-frame button, key and touch states through one ordered
 * queue. Each BeginFrame clears the one-frame states, polls SDL, whose pointer and key events are
 * only queued, and then applies the queue until an event has to wait. Quit, window and pause
 * events act at once, while they are being handled. The queue outlives the frame, so a waiting
 * event keeps its place ahead of whatever arrives later. The states that readers see change only
 * in StartFrame and the Apply methods.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "engine/render/Letterbox.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
// Fed fingers get keys of their own, far from the ones made of SDL's device and finger ids.
constexpr std::int64_t kFedTouchBase = std::numeric_limits<std::int64_t>::min() / 2;

// Masking with the largest int64 clears the sign bit, so these keys are zero or more. Fed keys lie
// around half the smallest int64 and stay negative for every int finger, so the two kinds cannot
// meet.
std::int64_t SdlTouchKey(SDL_TouchID device, SDL_FingerID finger) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(device) * 1000003u) ^
                                   static_cast<std::uint64_t>(finger)) &
         std::numeric_limits<std::int64_t>::max();
}

int SdlButtonIndex(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// The keys the game knows; -1 for every other.
int KeyIndex(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE: return static_cast<int>(Key::Escape);
    case SDLK_AC_BACK: return static_cast<int>(Key::Back);
    case SDLK_SPACE: return static_cast<int>(Key::Space);
    case SDLK_F11: return static_cast<int>(Key::F11);
    default: return -1;
  }
}

bool Ends(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

Vector2 FingerPixel(SDL_Window* window, Vector2 fraction, PixelSize output) {
  // SDL's renderer hands finger positions over as fractions of its viewport, which the window
  // backend leaves on the play area between frames; here they become pixels of the whole output
  // again, as mouse positions are, before the letterbox maps them. (No render scale is set.)
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  // The whole output is the starting value, so without a renderer the fraction is taken of the
  // full window.
  SDL_Rect viewport{0, 0, output.width, output.height};
  if (renderer) SDL_RenderGetViewport(renderer, &viewport);
  if (viewport.w <= 0 || viewport.h <= 0) viewport = {0, 0, output.width, output.height};
  // With a viewport at x = 100 and 800 wide, the fraction 0.5 gives pixel 100 + 0.5 * 800 = 500.
  return {static_cast<float>(viewport.x) + fraction.x * static_cast<float>(viewport.w),
          static_cast<float>(viewport.y) + fraction.y * static_cast<float>(viewport.h)};
}

Vector2 ScreenSize() {
  if (!Engine::HasCurrent()) return {};
  Engine& engine = Engine::Current();
  return {static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())};
}
}  // namespace

InputSystem::InputSystem() {
  // ApplyTouch never lets the list grow past kMaxTouches, so this storage is enough for good; the
  // queue has no such limit and may grow.
  touches.reserve(kMaxTouches);
  queue.reserve(128);
}

InputSystem* InputSystem::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr; }

void InputSystem::BeginFrame() {
  // Has to run first, or it would wipe the states the queue is about to set. Polling before
  // applying lets an event that SDL already holds count in this same frame.
  StartFrame();
  PollSdl();
  ApplyQueued();
}

bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && held[static_cast<std::size_t>(button)];
}

bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && down[static_cast<std::size_t>(button)];
}

bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && up[static_cast<std::size_t>(button)];
}

PointerState InputSystem::Pointer() const {
  PointerState state;
  // A counting finger wins over the mouse. Its record stays listed for the frame in which it
  // ended, which is how up gets reported with the final position.
  if (const TouchRecord* primary = PrimaryTouch()) {
    state.position = primary->touch.position;
    state.down = primary->touch.phase == TouchPhase::Began;
    state.up = Ends(primary->touch.phase);
    state.held = !state.up;
    return state;
  }
  // Only fingers that do not count are down: the screen is being touched, so nothing plays.
  if (AnyTouchDown()) return state;
  state.position = mousePosition;
  state.down = down[0];
  state.up = up[0];
  state.held = held[0];
  return state;
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) return {};
  return touches[static_cast<std::size_t>(index)].touch;
}

// ----- queueing -----

void InputSystem::QueuePress(Vector2 screen, int button) { Queue(Kind::ButtonDown, button, screen); }
void InputSystem::QueueMove(Vector2 screen) { Queue(Kind::Move, 0, screen); }
void InputSystem::QueueRelease(Vector2 screen, int button) { Queue(Kind::ButtonUp, button, screen); }
void InputSystem::QueueScroll(Vector2 delta) { Queue(Kind::Scroll, 0, delta); }
void InputSystem::QueueTouchBegin(int finger, Vector2 screen) {
  Queue(Kind::TouchBegin, kFedTouchBase + finger, screen);
}
void InputSystem::QueueTouchMove(int finger, Vector2 screen) { Queue(Kind::TouchMove, kFedTouchBase + finger, screen); }
void InputSystem::QueueTouchEnd(int finger, Vector2 screen) { Queue(Kind::TouchEnd, kFedTouchBase + finger, screen); }
// The empty position is never read: ApplyTouch leaves the position alone on a cancel.
void InputSystem::QueueTouchCancel(int finger) { Queue(Kind::TouchCancel, kFedTouchBase + finger, {}); }
void InputSystem::QueueKey(Key key) { Queue(Kind::KeyDown, static_cast<std::int64_t>(key), {}); }

Vector2 InputSystem::ReferenceToScreen(Vector2 reference) const {
  // An installed mapping replaces the proportional one entirely.
  if (referenceMapping) return referenceMapping(reference);
  Vector2 screen = ScreenSize();
  return {reference.x * screen.x / Input::kReferenceWidth, reference.y * screen.y / Input::kReferenceHeight};
}

// ----- the frame -----

void InputSystem::StartFrame() {
  // Only the one-frame flags are cleared; held carries over until a release is applied.
  down.fill(false);
  up.fill(false);
  keyDown.fill(false);
  scrollDelta = {};
  // Fingers that ended were kept through the previous frame so that readers could see it. They go
  // now, before the primary finger is checked against the list.
  touches.erase(
      std::remove_if(touches.begin(), touches.end(), [](const TouchRecord& t) { return Ends(t.touch.phase); }),
      touches.end());
  // While this key is set and no finger is down, ApplyTouch keeps every new finger waiting, so it
  // must be dropped once its record is gone.
  if (primaryTouch && !FindTouch(*primaryTouch)) primaryTouch.reset();
  // Remaining fingers start the frame unmoved; ApplyTouch then adds up this frame's movement from
  // zero.
  for (TouchRecord& t : touches) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = {};
  }
}

void InputSystem::PollSdl() {
  // Without SDL's event subsystem nothing is polled, and fed input still works.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleSdlEvent(event);
}

void InputSystem::ApplyQueued() {
  // Events are applied in order; the first one that would undo a change of this same frame
  // (a release of a button pressed in it) waits, with everything after it, for the next frame.
  std::size_t applied = 0;
  while (applied < queue.size() && Apply(queue[applied])) ++applied;
  queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

// False means that the event must be tried again next frame, and it must then have changed
// nothing. True means that it is used up, even when it was ignored.
bool InputSystem::Apply(const Event& event) {
  switch (event.kind) {
    case Kind::ButtonDown:
    case Kind::ButtonUp: return ApplyButton(event);
    case Kind::Move: mousePosition = event.value; return true;
    // Several wheel events in one frame add up, whereas repeated presses of a key within a frame
    // merge into one.
    case Kind::Scroll: scrollDelta += event.value; return true;
    case Kind::KeyDown:
      if (event.id >= 0 && event.id < kKeyCount) keyDown[static_cast<std::size_t>(event.id)] = true;
      return true;
    default: return ApplyTouch(event);
  }
}

bool InputSystem::ApplyButton(const Event& event) {
  // An unknown button counts as used up; returning false would block the queue for good.
  if (event.id < 0 || event.id >= kMouseButtons) return true;
  auto b = static_cast<std::size_t>(event.id);
  bool press = event.kind == Kind::ButtonDown;
  if (down[b] || up[b]) return false;  // already changed this frame
  // Set before the check below, so even a press or release that changes no button moves the
  // pointer.
  mousePosition = event.value;
  if (press == held[b]) return true;  // a second press of a held button, or a stray release
  held[b] = press;
  (press ? down : up)[b] = true;
  return true;
}

bool InputSystem::ApplyTouch(const Event& event) {
  TouchRecord* record = FindTouch(event.id);
  if (event.kind == Kind::TouchBegin) {
    // A begin for a finger that is still down is dropped.
    if (record) return !Ends(record->touch.phase);  // a finger lifted this frame comes back next frame
    // Fingers that ended this frame still take up a place here. A finger dropped for lack of room
    // has no record, so its later moves and its end are ignored as well.
    if (touches.size() >= kMaxTouches) return true;
    if (!AnyTouchDown()) {
      // A new first finger in the frame the last one lifted would hide that release: next frame.
      if (primaryTouch) return false;
      // Set only when no other finger is down, so a finger that joins later never becomes the
      // primary one.
      primaryTouch = event.id;
    }
    // Appending keeps the touches in the order they began, which GetTouch relies on.
    touches.push_back({event.id, Touch{LowestFreeFingerId(), event.value, {}, TouchPhase::Began}});
    return true;
  }
  // Events for unknown or already ended fingers are used up, so they do not hold back the rest.
  if (!record || Ends(record->touch.phase)) return true;
  Touch& touch = record->touch;
  if (event.kind != Kind::TouchMove && touch.phase == TouchPhase::Began) return false;  // let Began show for a frame
  if (event.kind != Kind::TouchCancel) {
    // The delta must be taken before the position is overwritten. Moves from x = 10 to 14 and then
    // to 20 in one frame add 4 and 6, giving 10.
    touch.deltaPosition += event.value - touch.position;
    touch.position = event.value;
  }
  if (event.kind == Kind::TouchMove) {
    // A finger that began this frame stays Began although it moved, so its first frame is not
    // hidden from readers.
    if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
  } else {
    touch.phase = event.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
  }
  return true;
}

// The pointer leads into the vector and is valid only until a touch is added or erased.
InputSystem::TouchRecord* InputSystem::FindTouch(std::int64_t key) {
  for (TouchRecord& t : touches) {
    if (t.key == key) return &t;
  }
  return nullptr;
}

const InputSystem::TouchRecord* InputSystem::PrimaryTouch() const {
  if (!primaryTouch) return nullptr;
  for (const TouchRecord& t : touches) {
    if (t.key == *primaryTouch) return &t;
  }
  return nullptr;
}

bool InputSystem::AnyTouchDown() const {
  // Fingers that ended this frame are still listed but do not count as down.
  return std::any_of(touches.begin(), touches.end(), [](const TouchRecord& t) { return !Ends(t.touch.phase); });
}

int InputSystem::LowestFreeFingerId() const {
  // Ends because the list is finite: with ids 0 and 2 in use the result is 1. A finger that ended
  // this frame keeps its id until StartFrame removes it.
  for (int id = 0;; ++id) {
    bool used =
        std::any_of(touches.begin(), touches.end(), [id](const TouchRecord& t) { return t.touch.fingerId == id; });
    if (!used) return id;
  }
}

// ----- SDL -----

Vector2 InputSystem::WindowToScreen(std::uint32_t windowId, float x, float y) const {
  Vector2 screen = ScreenSize();
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  int w = 0;
  int h = 0;
  int pw = 0;
  int ph = 0;
  if (window) {
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
  }
  // Without usable window sizes the point is taken to be in screen pixels already, and only y is
  // turned over: 100 from the top of a 1920 high screen becomes 1820.
  if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return {x, screen.y - y};  // SDL counts y downwards from the top
  // Window coordinates may differ from the output's pixels (high-density displays).
  return WindowPixelToScreen(
      {x * static_cast<float>(pw) / static_cast<float>(w), y * static_cast<float>(ph) / static_cast<float>(h)},
      {pw, ph});
}

Vector2 InputSystem::WindowPixelToScreen(Vector2 pixel, PixelSize output) const {
  const RectInt area = Engine::HasCurrent() ? Letterbox::PlayArea(output, Engine::Current().PlayAspect(),
                                                                  Engine::Current().NarrowestPlayAspect())
                                            : Letterbox::PlayArea(output, 0.0f);
  return Letterbox::OutputToScreen(pixel, area, ScreenSize());
}

void InputSystem::HandleSdlEvent(const SDL_Event& event) {
  // Hooks run before any filtering, so they also see events that are ignored below. A hook must
  // not add another hook, since growing the vector would invalidate this loop.
  for (const EventHook& hook : hooks) hook(event);
  Vector2 screen = ScreenSize();
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      if (Engine::HasCurrent()) Engine::Current().RequestQuit();
      return;
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); return;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); return;
    case SDL_WINDOWEVENT: HandleWindowEvent(event); return;
    default: break;
  }
  // Quit, pause and window events have been dealt with above, so this switch cannot hold them
  // back.
  if (!sdlPointerInput) return;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL doubles every finger as a mouse; the finger itself already counts.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      int button = SdlButtonIndex(event.button.button);
      if (button < 0) return;
      Vector2 at =
          WindowToScreen(event.button.windowID, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      Queue(event.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp, button, at);
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      Queue(Kind::Move, 0,
            WindowToScreen(event.motion.windowID, static_cast<float>(event.motion.x),
                           static_cast<float>(event.motion.y)));
      return;
    case SDL_KEYDOWN: {
      const int key = KeyIndex(event.key.keysym.sym);
      // SDL sets repeat on the key events it generates while a key stays down; only the first
      // press is queued.
      if (key >= 0 && event.key.repeat == 0) Queue(Kind::KeyDown, key, {});
      return;
    }
    case SDL_MOUSEWHEEL: {
      // SDL reports a flipped wheel with its amounts negated, so the sign turns them back.
      float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      QueueScroll({event.wheel.preciseX * sign, event.wheel.preciseY * sign});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse already counts as the mouse
      // Finger positions are fractions of the window, y from the top.
      Vector2 at{event.tfinger.x * screen.x, (1.0f - event.tfinger.y) * screen.y};
      int pw = 0;
      int ph = 0;
      SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID);
      if (window) SDL_GetWindowSizeInPixels(window, &pw, &ph);
      if (pw > 0 && ph > 0) {
        const Vector2 pixel = FingerPixel(window, {event.tfinger.x, event.tfinger.y}, {pw, ph});
        at = WindowPixelToScreen(pixel, {pw, ph});
      }
      Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchBegin
                  : event.type == SDL_FINGERUP ? Kind::TouchEnd
                                               : Kind::TouchMove;
      Queue(kind, SdlTouchKey(event.tfinger.touchId, event.tfinger.fingerId), at);
      return;
    }
    default: return;
  }
}

void InputSystem::HandleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int w = event.window.data1;
      int h = event.window.data2;
      // The event's own size is in window units, which can differ from pixels, so it serves only
      // when the window cannot be found.
      if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) SDL_GetWindowSizeInPixels(window, &w, &h);
      // An empty size is skipped, and the engine keeps the last usable one.
      if (w > 0 && h > 0 && Engine::HasCurrent()) {
        // A letterboxed game's screen is its play area, not the whole window.
        const RectInt area =
            Letterbox::PlayArea({w, h}, Engine::Current().PlayAspect(), Engine::Current().NarrowestPlayAspect());
        Engine::Current().SetScreenSize(area.width, area.height);
      }
      return;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: SetPaused(false); return;
    default: return;
  }
}

void InputSystem::SetPaused(bool value) {
  // Minimising can bring several of these events in a row; only a real change goes on to the
  // engine.
  if (paused == value) return;
  paused = value;
  // A button held or a finger down when the game lost the player never comes back up.
  if (paused) ReleaseEverything();
  // By now the releases are queued but not yet applied, so code that handles the pause can still
  // read a button as held.
  if (Engine::HasCurrent()) Engine::Current().SendApplicationPause(paused);
}

void InputSystem::ReleaseEverything() {
  for (int b = 0; b < kMouseButtons; ++b) {
    // Going through the queue lets the release show as an ordinary up, at the last known mouse
    // position.
    if (held[static_cast<std::size_t>(b)]) Queue(Kind::ButtonUp, b, mousePosition);
  }
  for (const TouchRecord& t : touches) {
    // The stored key is queued directly because QueueTouchCancel would add the fed base to it. Fed
    // fingers are cancelled here too.
    if (!Ends(t.touch.phase)) Queue(Kind::TouchCancel, t.key, t.touch.position);
  }
}

}  // namespace engine
