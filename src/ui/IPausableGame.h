#pragma once
// What the pause popup asks of the game it pauses: the play screen implements it and hands
// itself to the popup when it opens it.
namespace KorrinMirthbay {

class IPausableGame {
public:
  virtual ~IPausableGame() = default;

  // The popup closed with "continue": give the input back to the player.
  virtual void ResumeFromPause() = 0;
  // The player confirmed a restart: give the input back, charge the restart and start the level anew.
  virtual void RestartFromPause() = 0;

protected:
  IPausableGame() = default;
  IPausableGame(const IPausableGame&) = default;
  IPausableGame& operator=(const IPausableGame&) = default;
};

}  // namespace KorrinMirthbay
