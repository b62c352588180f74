#include "app/QuitSignals.h"

#include <csignal>

namespace KorrinMirthbay {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void NoteQuitSignal(int signal) { received = signal; }

}  // namespace

void QuitSignals::Install() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A closed terminal ends the game as a polite quit does, saving what it would save.
    sigaction(SIGHUP, &action, nullptr);
    return true;
  }();
  (void)installed;
}

int QuitSignals::Received() { return received; }

void QuitSignals::Clear() { received = 0; }

}  // namespace KorrinMirthbay
