#pragma once
// Tells the player on screen, once each, when their progress will not be saved or is not theirs:
// a save that could not be opened (a fresh one stands in for this run), a damaged save moved
// aside for a new one, a save that can only be read, and the first change a full disk did not take. The log alone is
// not enough: a player never reads it.
#include <string>

#include "engine/localization/LocalizedText.h"
#include "ui/PopupIds.h"

namespace engine {
class SqliteStore;
}

namespace KorrinMirthbay {

class SaveNotice {
public:
  static constexpr const char* PopupPath = PopupIds::Alert;
  static constexpr const char* NotOpenedText = engine::TrNoop(
      "Your saved progress could not be opened, so this game starts from the beginning and nothing "
      "will be saved.");
  static constexpr const char* ReadOnlyText = engine::TrNoop(
      "Your progress is here, but changes cannot be saved. Free some space on the disk and start "
      "the game again to keep your progress.");
  static constexpr const char* MovedAsideText = engine::TrNoop(
      "Your saved progress was damaged and could not be read. It was kept aside, and a new save "
      "was started.");
  static constexpr const char* WriteFailedText = engine::TrNoop(
      "The disk is full: your last change could not be saved yet. The game keeps it and saves it "
      "as soon as there is room.");

  // store may be null (a run on a memory store): then nothing is ever due.
  explicit SaveNotice(const engine::SqliteStore* watchedStore) : store(watchedStore) {}

  // Once a frame: opens the message that is due on the screen showing, when no popup is up.
  void Update();

private:
  // The message due now (its English key), or null when none is.
  const char* Due();

  const engine::SqliteStore* store = nullptr;
  bool toldAtStart = false;
  bool toldOfFailedWrite = false;
};

}  // namespace KorrinMirthbay
