#include "economy/ShopMessages.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "ui/BaseScreen.h"
#include "ui/Popup.h"

namespace KorrinMirthbay {

void ShopMessages::ShowAdvertAnswer(BaseScreen& screen, Kind, const std::string& text, std::int32_t amount,
                                    std::function<void()> afterAccept) {
  engine::Log::Info(std::string(Title) + ": " + text + (amount > 0 ? " +" + std::to_string(amount) : ""));
  if (!engine::Templates::Find(Path)) {
    if (afterAccept) afterAccept();
    return;
  }
  screen.OpenPopup<Popup>(Path, [&screen, afterAccept](Popup* popup) {
    if (!popup) return;
    popup->OnClose.AddListener([afterAccept] {
      if (afterAccept) afterAccept();
    });
  });
}

}  // namespace KorrinMirthbay
