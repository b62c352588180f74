#pragma once
// Collects input at the start of every frame: SDL events (mouse, fingers, wheel, window and
// application events) and synthetic input queued through Input's Feed calls, and turns them
// into the per-frame states that Input reports. Add it before every other system:
//
//   engine.AddSystem<InputSystem>();
//   engine.AddSystem<PhysicsSystem>();
//
// SDL events are read only when SDL's event subsystem is running. Besides the pointer, the
// system acts on: quit (Engine::RequestQuit), window size (Engine::SetScreenSize, in pixels),
// focus loss and minimising or the application going to the background (a pause, sent once,
// releasing held buttons and cancelling fingers) and their return (the resume).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Math.h"
#include "engine/render/Letterbox.h"
#include "engine/scene/EngineSystem.h"

union SDL_Event;

namespace engine {

class InputSystem : public EngineSystem {
public:
  static constexpr int kMouseButtons = 3;
  static constexpr std::size_t kMaxTouches = 10;
  using EventHook = std::function<void(const SDL_Event&)>;
  using ReferenceMapping = std::function<Vector2(Vector2 reference)>;

  InputSystem();

  // The running engine's input system, or null when it has none.
  static InputSystem* Find();

  void BeginFrame() override;

  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 MousePosition() const { return mousePosition; }
  Vector2 MouseScrollDelta() const { return scrollDelta; }
  bool GetKeyDown(Key key) const { return keyDown[static_cast<std::size_t>(key)]; }
  PointerState Pointer() const;
  int TouchCount() const { return static_cast<int>(touches.size()); }
  Touch GetTouch(int index) const;
  bool ApplicationPaused() const { return paused; }

  // Synthetic input, applied from the next frame on.
  void QueuePress(Vector2 screen, int button = 0);
  void QueueMove(Vector2 screen);
  void QueueRelease(Vector2 screen, int button = 0);
  void QueueScroll(Vector2 delta);
  void QueueTouchBegin(int finger, Vector2 screen);
  void QueueTouchMove(int finger, Vector2 screen);
  void QueueTouchEnd(int finger, Vector2 screen);
  void QueueTouchCancel(int finger);
  void QueueKey(Key key);
  // Screen point of a point of the reference layout.
  Vector2 ReferenceToScreen(Vector2 reference) const;
  void SetReferenceMapping(ReferenceMapping mapping) { referenceMapping = std::move(mapping); }

  // Reads one SDL event as if it had been polled; tests and custom loops may call it.
  void HandleSdlEvent(const SDL_Event& event);
  // With pointer input off, SDL mouse, finger and key events are ignored (window and quit
  // events still count): a script runner uses this so that a real mouse cannot disturb a run.
  void SetSdlPointerInput(bool enabled) { sdlPointerInput = enabled; }
  bool SdlPointerInput() const { return sdlPointerInput; }
  // Other systems (rendering, text input) may look at every polled event.
  void AddEventHook(EventHook hook) { hooks.push_back(std::move(hook)); }

private:
  enum class Kind { ButtonDown, ButtonUp, Move, Scroll, TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyDown };
  struct Event {
    Kind kind;
    std::int64_t id;  // button, or touch key
    Vector2 value;    // screen position, or scroll amount
  };
  struct TouchRecord {
    std::int64_t key;
    Touch touch;
  };

  void StartFrame();
  void PollSdl();
  void ApplyQueued();
  bool Apply(const Event& event);
  bool ApplyButton(const Event& event);
  bool ApplyTouch(const Event& event);
  TouchRecord* FindTouch(std::int64_t key);
  const TouchRecord* PrimaryTouch() const;
  bool AnyTouchDown() const;
  int LowestFreeFingerId() const;
  void Queue(Kind kind, std::int64_t id, Vector2 value) { queue.push_back({kind, id, value}); }
  void HandleWindowEvent(const SDL_Event& event);
  void SetPaused(bool value);
  void ReleaseEverything();
  Vector2 WindowToScreen(std::uint32_t windowId, float x, float y) const;
  // An output pixel of a window (top-left origin) through the letterbox to the screen.
  Vector2 WindowPixelToScreen(Vector2 pixel, PixelSize output) const;

  std::array<bool, kMouseButtons> held{};
  std::array<bool, kMouseButtons> down{};
  std::array<bool, kMouseButtons> up{};
  std::array<bool, kKeyCount> keyDown{};
  Vector2 mousePosition{};
  Vector2 scrollDelta{};
  std::vector<TouchRecord> touches;
  // The finger that plays: the one that came down on an empty screen, until it lifts.
  std::optional<std::int64_t> primaryTouch;
  std::vector<Event> queue;
  std::vector<EventHook> hooks;
  ReferenceMapping referenceMapping;
  bool sdlPointerInput = true;
  bool paused = false;
};

}  // namespace engine
