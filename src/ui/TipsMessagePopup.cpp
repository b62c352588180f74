#include "ui/TipsMessagePopup.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KorrinMirthbay {

void TipsMessagePopup::SetInfo(TipsEnum type, const std::string& titlestring, const std::string& contentstring,
                               std::int32_t mountnum, std::function<void()> onAccept) {
  if (titleText) titleText->SetText(titlestring);
  if (contentText) contentText->SetText(contentstring);
  onAcceptAction = std::move(onAccept);
  switch (type) {
    case TipsEnum::Tips_Info:
      if (content) content->SetActive(false);
      break;
    case TipsEnum::Tips_Gold:
    case TipsEnum::Tips_Life:
      if (content) content->SetActive(true);
      if (icon) icon->SetSprite(type == TipsEnum::Tips_Gold ? gold : life);
      if (mount) mount->SetText(std::to_string(mountnum));
      break;
  }
}

void TipsMessagePopup::OnAcceptButtonPressed() {
  if (auto action = onAcceptAction) action();
}

}  // namespace KorrinMirthbay
