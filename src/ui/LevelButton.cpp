/*
 * Draws a map button from stored progress and turns a tap on it into a popup or a refusal. Start
 * compares NumLevel with the current level and sets one of three looks, and the sprite it sets is
 * what a later tap is judged by. OpenStartPopup is static and takes the screen as a parameter, so
 * it depends on no button.
 */
#include "ui/LevelButton.h"

#include <string>

#include "core/ProgressKeys.h"
#include "economy/BuyLivesPopup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "level/FileUtils.h"
#include "ui/AlertPopup.h"
#include "ui/LevelScreen.h"
#include "ui/StartGamePopup.h"
#include "ui/TapRefusal.h"

namespace KorrinMirthbay {

namespace {
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
void SetActive(engine::Text* text, bool active) {
  if (text) text->Owner().SetActive(active);
}
}  // namespace

// The lock has no flag of its own: giving the image another sprite unlocks the button. Without an
// image or a locked sprite it counts as open.
bool LevelButton::IsLocked() const {
  return buttonImage && lockedButtonSprite && buttonImage->GetSprite() == lockedButtonSprite;
}

void LevelButton::Start() {
  const std::string number = std::to_string(NumLevel);
  if (numLevelTextBlue) numLevelTextBlue->SetText(number);
  if (numLevelTextPink) numLevelTextPink->SetText(number);
  const std::int32_t current = LevelScreen::CurrentLevel();
  if (NumLevel == current) {
    if (buttonImage) buttonImage->SetSprite(currentButtonSprite);
    SetActive(numLevelTextBlue, false);
    SetActive(lockObject, false);
    for (engine::GameObject* star : Stars()) SetActive(star, false);
  } else if (NumLevel < current) {
    if (buttonImage) buttonImage->SetSprite(playedButtonSprite);
    SetActive(numLevelTextPink, false);
    SetActive(lockObject, false);
    // A won level without a stored rating (a starless win, an old save) shows none, as its
    // start popup does; a rating above three counts as three.
    const std::int32_t stars = ProgressKeys::LevelStars(NumLevel).Get();
    // The cap also keeps the index below within the three marks. A rating of 2 turns marks 0 and 1
    // yellow and leaves the third with the sprite it was built with.
    const int yellow = stars <= 0 ? 0 : stars == 1 ? 1 : stars == 2 ? 2 : 3;
    const auto marks = Stars();
    for (int i = 0; i < yellow; ++i) {
      if (!marks[i]) continue;
      if (auto* image = marks[i]->GetComponent<engine::Image>()) image->SetSprite(yellowStarSprite);
    }
  } else {
    if (buttonImage) buttonImage->SetSprite(lockedButtonSprite);
    SetActive(numLevelTextBlue, false);
    SetActive(numLevelTextPink, false);
    SetActive(lockObject, true);
    for (engine::GameObject* star : Stars()) SetActive(star, false);
  }
}

void LevelButton::OnButtonPressed() {
  if (IsLocked()) {
    TapRefusal::Refuse(Owner());
    return;
  }
  // The screen is found by object name, so renaming that object would make taps on open levels do
  // nothing.
  engine::GameObject* screenObject = engine::GameObject::Find("LevelScreen");
  auto* screen = screenObject ? screenObject->GetComponent<LevelScreen>() : nullptr;
  if (!screen) return;
  OpenStartPopup(*screen, NumLevel);
}

void LevelButton::OpenStartPopup(BaseScreen& screen, std::int32_t levelNum) {
  // Lives are checked before the level itself, so a player without lives gets the lives popup even
  // for a missing level.
  if (ProgressKeys::NumLives().Get() < 1) {
    screen.OpenPopup<BuyLivesPopup>(BuyLivesPopup::Path);
    return;
  }
  if (!FileUtils::FileExists("Levels/" + std::to_string(levelNum))) {
    screen.OpenPopup<AlertPopup>(AlertPopupPath, [](AlertPopup* alert) {
      if (alert) alert->SetText(MissingLevelText());
    });
    return;
  }
  // A level text that cannot be read gets an alert here rather than a start popup that
  // would lead to a level that cannot be built.
  bool readable = false;
  try {
    // The loaded level is dropped, as only its success matters here. An empty result and an
    // exception both end in the alert below, but only the exception is logged.
    readable = FileUtils::LoadLevel(levelNum).has_value();
  } catch (const std::exception& error) {
    engine::Log::Error("Level " + std::to_string(levelNum) + " cannot be started: " + error.what());
  }
  if (!readable) {
    screen.OpenPopup<AlertPopup>(AlertPopupPath, [](AlertPopup* alert) {
      if (alert) alert->SetText(UnreadableLevelText());
    });
    return;
  }
  // The number is captured by value because the callback runs after the template has loaded, when
  // this call has already returned.
  screen.OpenPopup<StartGamePopup>(StartPopupPath, [levelNum](StartGamePopup* popup) {
    if (popup) popup->LoadLevelData(levelNum);
  });
}

}  // namespace KorrinMirthbay
