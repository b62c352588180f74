#pragma once
// What the match engine asks of the play screen. The play screen implements it; tests fake it.
#include <cstdint>
#include <functional>

#include "engine/Math.h"

namespace KorrinMirthbay {

class Bubble;

class IGameScreen {
public:
  virtual ~IGameScreen() = default;

  // Takes the screen's one input lock (a void chain starting).
  virtual void LockInput() = 0;
  // Releases the lock, unless the match engine still chains boosters or voids.
  virtual void UnlockInput() = 0;
  // Nudges the bubbles of `row` within one column of the landed shot away from it and back;
  // nothing for a row outside the board.
  virtual void MoveNeighbours(Bubble& shotColorBubble, int row, float strength) = 0;
  // Nudges one bubble by offsetDir x strength and lets it spring back (its cover too);
  // onFinished runs once when that shake has ended.
  virtual void ShakeBubble(Bubble& bubble, engine::Vector3 offsetDir, float strength,
                           std::function<void()> onFinished) = 0;
  // The number of the level being played, under which its stars and best score are kept.
  virtual std::int32_t PlayedLevelNum() const = 0;
  // Spends one life as a level starts or restarts (the free-lives checker).
  virtual void SpendLife() = 0;
  // A paid continue: the top canvas reopens and input unlocks.
  virtual void OnGameContinued() = 0;
  // Clears the played level for a restart; calls GameLogic::Reset.
  virtual void OnGameRestarted() = 0;
  // Loads and builds the level again, and wires the other components.
  virtual void InitializeLevel() = 0;
  // The celebration shown while the remaining bubbles are spent after a win.
  virtual void OpenLevelCompletedAnimation() = 0;
  // Starts, on the play screen, the routine that waits WinPopupDelay and opens the win popup.
  virtual void OpenWinPopupAsync() = 0;
  // Starts, on the play screen, the routine that waits OutOfBubblesPopupDelay and opens the
  // out-of-bubbles popup.
  virtual void OpenOutOfBubblesPopupAsync() = 0;
};

}  // namespace KorrinMirthbay
