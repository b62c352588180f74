/*
 * Picks the save message that is due and opens it as an alert. A message counts as told only once
 * a screen without popups is there to show it, so until then it is picked again on each update.
 */
#include "app/SaveNotice.h"

#include "engine/GameObject.h"
#include "engine/SqliteStore.h"
#include "ui/AlertPopup.h"
#include "ui/BaseScreen.h"

namespace KorrinMirthbay {

const char* SaveNotice::Due() {
  if (!store) return nullptr;
  if (!toldAtStart) {
    if (!store->IsPersistent() && !store->IsReadOnly()) return NotOpenedText;
    if (store->IsReadOnly()) return ReadOnlyText;
    if (!store->MovedAsidePath().empty()) return MovedAsideText;
    // Nothing was wrong at the start, so these checks are not repeated.
    toldAtStart = true;
  }
  // A save that is known not to be written needs no second message for each change.
  if (!toldOfFailedWrite && store->IsPersistent() && !store->IsReadOnly() && store->FailedWrites() > 0)
    return WriteFailedText;
  return nullptr;
}

void SaveNotice::Update() {
  const char* text = Due();
  if (!text) return;
  auto* screen = engine::GameObject::FindObjectOfType<BaseScreen>();
  if (!screen || screen->OpenPopupCount() > 0) return;
  // Due sets this flag itself when the start had no problem, so if it is still false the text is
  // one of the start messages; otherwise it is the failed write.
  if (!toldAtStart) {
    toldAtStart = true;
  } else {
    toldOfFailedWrite = true;
  }
  screen->OpenPopup<AlertPopup>(PopupPath, [text](AlertPopup* alert) {
    if (alert) alert->SetText(engine::Tr(text));
  });
}

}  // namespace KorrinMirthbay
