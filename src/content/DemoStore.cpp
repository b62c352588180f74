/*
 * Sells coin packs through a confirmation popup instead of a payment. Purchase builds the question
 * from the pack and its price, and the caller's grant runs when the player agrees; without a
 * screen to ask on, it logs a warning and grants nothing.
 */
#include "content/DemoStore.h"

#include <memory>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "logic/GameConfiguration.h"
#include "ui/BaseScreen.h"
#include "ui/ConfirmationPopup.h"

namespace KorrinMirthbay::content {

engine::LocalizedText DemoStore::PriceText(const IapItem& item) const {
  return engine::LocalizedText::Price(item.PriceCents, config.StoreCurrency);
}

engine::LocalizedText DemoStore::QuestionFor(const IapItem& item) const {
  return engine::Tr("Get {0} coins for {1}?").Arg(engine::LocalizedText::Number(item.NumCoins)).Arg(PriceText(item));
}

void DemoStore::Purchase(const IapItem& item, std::function<void()> onGranted) {
  auto* screen = engine::GameObject::FindObjectOfType<BaseScreen>();
  if (!screen) {
    engine::Log::Warning("The demo store has no screen to ask on; " + item.StoreId + " is not sold");
    return;
  }
  // Made now and captured by value, so the popup does not depend on the caller's item still
  // existing.
  const engine::LocalizedText question = QuestionFor(item);
  screen->OpenPopup<ConfirmationPopup>(
      ConfirmationPath, [question, grant = std::move(onGranted)](ConfirmationPopup* popup) mutable {
        if (!popup) return;
        // A second tap on "Yes" while the popup closes must not grant the pack again.
        auto granted = std::make_shared<bool>(false);
        // The flag sits behind a shared pointer because copies of this handler would otherwise
        // each carry a flag of their own.
        popup->SetInfo(question, engine::Tr(NothingChargedText), [popup, granted, grant] {
          if (*granted) return;
          *granted = true;
          popup->Close();
          if (grant) grant();
        });
      });
}

}  // namespace KorrinMirthbay::content
