#pragma once
// What the player's pointer and fingers do this frame: the game's reading side of input.
// Positions are screen pixels with the origin at the bottom-left corner and y upwards.
// Down and up are true for exactly one frame; a press and a release that arrive within one
// frame are spread over two frames, so that no click is lost.
//
// The Feed calls queue synthetic input that the next frame turns into exactly the states a
// player's mouse or finger would give: the script runner, the bot and tests drive the game
// through them. They need the engine's InputSystem (added first of all systems).
#include "engine/platform/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // small number, stable while the finger is down; the lowest free one is reused
  Vector2 position{};
  Vector2 deltaPosition{};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// The one pointer the game is played with: the first finger of a touch, otherwise the left
// mouse button. A finger that comes down while another is down never counts, not even after
// the first one lifts, so a second finger can neither aim, shoot nor click.
struct PointerState {
  Vector2 position{};
  bool down = false;  // went down this frame
  bool up = false;    // went up, or was cancelled, this frame
  bool held = false;  // down now (false in the frame it went up)
};

// Coordinates of fed input: screen pixels, or the 1080 × 1920 reference layout (mapped
// proportionally onto the screen unless the interface installs its own mapping).
enum class PointerSpace { Screen, Reference };

// The keys the game acts on. Back is the Android back key; the game treats Escape the same.
enum class Key { Escape, Back, Space, F11 };
inline constexpr int kKeyCount = 4;

class Input {
public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // Button 0 is the primary (left) button, 1 the right one, 2 the middle one.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vector2 MousePosition();
  static Vector2 MouseScrollDelta();

  // True in the frame a key went down (auto-repeat of a held key does not count).
  static bool GetKeyDown(Key key);
  // Escape or the Android back key went down this frame.
  static bool BackPressed();

  static PointerState Pointer();

  static int TouchCount();
  // Touches in the order they began; out of range gives a default touch.
  static Touch GetTouch(int index);

  // Synthetic primary-button press, move and release (or another button's).
  static void FeedPress(float x, float y, PointerSpace space = PointerSpace::Screen, int button = 0);
  static void FeedMove(float x, float y, PointerSpace space = PointerSpace::Screen);
  static void FeedRelease(float x, float y, PointerSpace space = PointerSpace::Screen, int button = 0);
  // Synthetic finger; fingers are told apart by finger.
  static void FeedTouchBegin(int finger, float x, float y, PointerSpace space = PointerSpace::Screen);
  static void FeedTouchMove(int finger, float x, float y, PointerSpace space = PointerSpace::Screen);
  static void FeedTouchEnd(int finger, float x, float y, PointerSpace space = PointerSpace::Screen);
  static void FeedTouchCancel(int finger);
  // Synthetic key press, seen as down in the next frame.
  static void FeedKey(Key key);
};

}  // namespace engine
