#pragma once
// A yes/no question: two texts and the action the accept button runs. The popup does not
// close itself on accept: the action either closes it or leaves the scene.
#include <functional>
#include <string>

#include "ui/Popup.h"

namespace engine {
class Text;
}

namespace KorrinMirthbay {

class ConfirmationPopup : public Popup {
public:
  engine::Text* primaryText = nullptr;
  engine::Text* secondaryText = nullptr;
  std::function<void()> onAcceptAction;

  void SetInfo(const std::string& primary, const std::string& secondary, std::function<void()> onAccept);
  void OnAcceptButtonPressed();
  const char* TypeName() const override { return "ConfirmationPopup"; }
};

}  // namespace KorrinMirthbay
