#pragma once
// SIGTERM, SIGINT and SIGHUP ask the game to end like closing its window does: the frame under way
// finishes, the save is closed and the process exits normally, instead of dying mid-frame.
namespace KorrinMirthbay {

class QuitSignals {
public:
  QuitSignals() = delete;

  // Installs the handlers (once; later calls do nothing).
  static void Install();
  // The signal that asked to quit, or 0.
  static int Received();
  // For tests: forget a received signal.
  static void Clear();
};

}  // namespace KorrinMirthbay
