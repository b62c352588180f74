#pragma once
// The store of a build without a payment system: each pack at its configured price, and a
// purchase that asks first, says plainly that nothing is charged, and then grants the pack once.
#include <functional>
#include <string>

#include "economy/Store.h"
#include "engine/localization/LocalizedText.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay {
class GameConfiguration;
}

namespace KorrinMirthbay::content {

class DemoStore : public Store {
public:
  static constexpr const char* ConfirmationPath = PopupIds::Confirmation;
  static constexpr const char* NothingChargedText = engine::TrNoop("This is a demo store: nothing is charged.");

  explicit DemoStore(const GameConfiguration& configuration) : config(configuration) {}

  engine::LocalizedText PriceText(const IapItem& item) const override;
  // Opens the confirmation on the screen on show; its "Yes" grants, whatever else closes it
  // grants nothing.
  void Purchase(const IapItem& item, std::function<void()> onGranted) override;
  // The question the confirmation asks for the pack.
  engine::LocalizedText QuestionFor(const IapItem& item) const;

private:
  const GameConfiguration& config;
};

}  // namespace KorrinMirthbay::content
