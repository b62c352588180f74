#pragma once
// A yes/no question: two texts and the action the accept button runs. The popup does not
// close itself on accept: the action either closes it or leaves the scene.
#include <functional>
#include <string>

#include "engine/LocalizedText.h"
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

  void SetInfo(engine::LocalizedText primary, engine::LocalizedText secondary, std::function<void()> onAccept);
  void OnAcceptButtonPressed();
  const char* TypeName() const override { return "ConfirmationPopup"; }
};

}  // namespace KorrinMirthbay
