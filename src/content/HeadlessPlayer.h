#pragma once
// Plays the real play scene without a person: aims from the shooter along an angle with
// synthetic presses, presses the swap icon, and waits for the board to settle. The headless
// simulation command, the scene tests and the balancing bot drive the game through it.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Math.h"

namespace engine {
class Engine;
}

namespace KorrinMirthbay {
class Bubble;
class GameScreen;
class Level;
}  // namespace KorrinMirthbay

namespace KorrinMirthbay::content {

class HeadlessPlayer {
public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  HeadlessPlayer(engine::Engine& engine, GameScreen& screen);

  void Step(int frames = 1);
  // Steps until a shot is allowed; false when the game ended or the time ran out first.
  bool WaitUntilShotAllowed(double timeoutSeconds = 60.0);
  // Presses above the shooter along degrees (0 right, 90 up), drags there and releases.
  // True when a bubble was launched; a refused aim (dead zone, nothing loaded) is false.
  bool Shoot(float degrees);
  // Taps the topmost interface element of that name ("ReplayButton") and lets its action run;
  // false when there is none.
  bool PressButton(const std::string& name);
  // Presses the swap icon; true when the two bubbles changed places.
  bool PressSwap();
  // Steps until nothing moves and the input is free (or the game is over and its end-of-level
  // sequence has run out).
  void WaitUntilSettled(double timeoutSeconds = 120.0);
  bool GameOver() const;

  // Where a world point is on screen, pixels from the bottom-left.
  engine::Vector2 WorldToScreen(engine::Vector2 world) const;
  // Tile code of the piece, as a level text would write it (0 for none).
  static std::int32_t TileCodeOf(const Bubble* bubble);
  static std::vector<std::vector<std::int32_t>> BoardCodes(const Level& level);

  // The state as the simulation prints it.
  nlohmann::json Report() const;
  int Shots() const { return shots; }
  int Refused() const { return refused; }
  void CountRefused() { ++refused; }

private:
  bool IsSettled() const;
  bool PressPointFor(float degrees, engine::Vector2& screenPoint) const;

  engine::Engine& engine;
  GameScreen& screen;
  double startTime = 0.0;
  int shots = 0;
  int refused = 0;
};

}  // namespace KorrinMirthbay::content
