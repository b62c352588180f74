/*
 * Fills the message and keeps the accept action until the button is pressed. The type decides
 * whether the amount block shows: plain information hides it, while gold and life show it with
 * their own icon and number.
 */
#include "ui/TipsMessagePopup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace KorrinMirthbay {

void TipsMessagePopup::SetInfo(TipsEnum type, engine::LocalizedText titlestring, engine::LocalizedText contentstring,
                               std::int32_t mountnum, std::function<void()> onAccept) {
  if (titleText) titleText->SetText(std::move(titlestring));
  if (contentText) contentText->SetText(std::move(contentstring));
  onAcceptAction = std::move(onAccept);
  switch (type) {
    case TipsEnum::Tips_Info:
      if (content) content->SetActive(false);
      break;
    case TipsEnum::Tips_Gold:
    case TipsEnum::Tips_Life:
      if (content) content->SetActive(true);
      if (icon) icon->SetSprite(type == TipsEnum::Tips_Gold ? gold : life);
      if (mount) mount->SetText(engine::LocalizedText::Number(mountnum));
      break;
  }
}

void TipsMessagePopup::OnAcceptButtonPressed() {
  // Runs a copy, so the function stays alive even if the action replaces onAcceptAction or removes
  // this popup; an empty action is skipped.
  if (auto action = onAcceptAction) action();
}

}  // namespace KorrinMirthbay
