/*
 * Runs a rewarded advert for coins and tells the player the outcome. A press notes the balance and
 * requests the advert; the answer is turned into a message on the parent screen, whose callback
 * closes this popup. Meanwhile a balance subscription plays a sound on each change.
 */
#include "economy/GetCoinsPopup.h"

#include "core/SoundPlayer.h"
#include "economy/CoinsSystem.h"
#include "economy/RewardAdvert.h"
#include "economy/ShopMessages.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace KorrinMirthbay {

void GetCoinsPopup::Start() {
  Popup::Start();
  if (CoinsSystem) {
    CoinsSystem->Subscribe(this, [this](std::int32_t coins) { OnCoinsChanged(coins); });
    subscribed = true;
  }
}

void GetCoinsPopup::OnDestroy() {
  // The flag limits this to a subscription that Start really made.
  if (subscribed && CoinsSystem) CoinsSystem->Unsubscribe(this);
  subscribed = false;
}

void GetCoinsPopup::OnBuyButtonPressed(std::int32_t) {
  coinsBeforeAdvert = CoinsSystem ? CoinsSystem->Balance() : 0;
  engine::ObjectRef self = Owner().Ref();
  RewardAdvert::Show(RewardType::Coin, [this, self](bool granted, const std::string& message) {
    // The popup may have gone while the advert played.
    if (self) OnAdvertAnswered(granted, message);
  });
}

void GetCoinsPopup::OnAdvertAnswered(bool granted, const std::string& message) {
  if (!ParentScreen) return;
  // The gain is measured, not taken from the advert: 120 coins before and 170 now shows 50. A
  // failed advert shows 0.
  const std::int32_t gained = granted && CoinsSystem ? CoinsSystem->Balance() - coinsBeforeAdvert : 0;
  if (!granted) engine::Log::Info("The coin advert failed: " + message);
  ShopMessages::ShowAdvertAnswer(*ParentScreen, granted ? ShopMessages::Kind::Coins : ShopMessages::Kind::Info,
                                 granted ? ShopMessages::CoinsGrantedText() : ShopMessages::AdvertFailedText(), gained,
                                 [this] { Close(); });
}

void GetCoinsPopup::OnCoinsChanged(std::int32_t) { SoundPlayer::PlaySoundFx("CoinsPopButton"); }

}  // namespace KorrinMirthbay
