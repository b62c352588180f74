/*
 * Opens the message popup on the given screen and fills it in once the popup is there. Accepting
 * the message closes it and then runs the caller's follow-up.
 */
#include "economy/ShopMessages.h"

#include <utility>

#include "ui/BaseScreen.h"
#include "ui/TipsMessagePopup.h"

namespace KorrinMirthbay {

void ShopMessages::ShowAdvertAnswer(BaseScreen& screen, Kind kind, const engine::LocalizedText& text,
                                    std::int32_t amount, std::function<void()> afterAccept) {
  const TipsEnum type = kind == Kind::Coins   ? TipsEnum::Tips_Gold
                        : kind == Kind::Lives ? TipsEnum::Tips_Life
                                              : TipsEnum::Tips_Info;
  // The accept callback keeps this plain pointer, so the screen must outlive the popup.
  BaseScreen* parent = &screen;
  screen.OpenPopup<TipsMessagePopup>(
      Path, [parent, type, text, amount, afterAccept = std::move(afterAccept)](TipsMessagePopup* tips) {
        // Without a popup there is nothing to accept, so afterAccept does not run.
        if (!tips) return;
        tips->SetInfo(type, Title(), text, amount, [parent, afterAccept] {
          // The message is the topmost popup: it goes first, then the popup below it.
          parent->CloseCurrentPopup();
          if (afterAccept) afterAccept();
        });
      });
}

}  // namespace KorrinMirthbay
