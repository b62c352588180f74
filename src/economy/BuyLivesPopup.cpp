#include "economy/BuyLivesPopup.h"

#include <string>

#include "core/ProgressKeys.h"
#include "economy/BuyCoinsPopup.h"
#include "economy/CheckForFreeLives.h"
#include "economy/RewardAdvert.h"
#include "economy/ShopMessages.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/UIParticles.h"
#include "logic/GameConfiguration.h"
#include "ui/AnimatedButton.h"
#include "ui/BaseScreen.h"

namespace KorrinMirthbay {

void BuyLivesPopup::Start() {
  Popup::Start();
  if (GameConfig) {
    // Widened: a tampered count at the integer limit must not wrap.
    const std::int64_t missing = std::int64_t{GameConfig->MaxLives} - ProgressKeys::NumLives().Get();
    if (livesGainText)
      livesGainText->SetText(missing > 0 ? engine::Tr("+{0}").Arg(missing)
                                         : engine::LocalizedText::Number(GameConfig->MaxLives));
    if (missing <= 0) DisableRefillButton();
  }
  onAcceptAction = nullptr;
}

void BuyLivesPopup::DisableRefillButton() {
  if (refillButtonImage && refillButtonDisabledSprite) refillButtonImage->SetSprite(refillButtonDisabledSprite);
  if (refillButton) refillButton->Interactable = false;
}

void BuyLivesPopup::OnRefillButtonPressed() {
  if (!GameConfig) return;
  auto* lives = engine::GameObject::FindObjectOfType<CheckForFreeLives>();
  if (!lives) return;
  if (lives->RefillLives()) {
    if (livesParticles) livesParticles->Play();
    DisableRefillButton();
    return;
  }
  BaseScreen* screen = ParentScreen;
  if (!screen) return;
  // The balance is short. Through the coin shop and back: this popup closes, the shop opens,
  // and closing the shop opens a fresh lives popup that sees the new balance.
  screen->CloseCurrentPopup();
  screen->OpenPopup<BuyCoinsPopup>(BuyCoinsPopup::Path, [screen](BuyCoinsPopup* shop) {
    if (!shop) return;
    shop->OnClose.AddListener([screen] { screen->OpenPopup<BuyLivesPopup>(Path); });
  });
}

void BuyLivesPopup::OnLookADVedioButtonPressed() {
  engine::ObjectRef self = Owner().Ref();
  RewardAdvert::Show(RewardType::Life, [this, self](bool granted, const std::string& message) {
    if (self) OnAdvertAnswered(granted, message);
  });
}

void BuyLivesPopup::OnAdvertAnswered(bool granted, const std::string& message) {
  if (!ParentScreen) return;
  if (granted) {
    // The message tells the lives the player now has, whatever the reward was.
    ShopMessages::ShowAdvertAnswer(*ParentScreen, ShopMessages::Kind::Lives, ShopMessages::LivesGrantedText(),
                                   ProgressKeys::NumLives().Get(), [this] {
                                     if (livesParticles) livesParticles->Play();
                                     DisableRefillButton();
                                     Close();
                                   });
    return;
  }
  engine::Log::Info("The life advert failed: " + message);
  ShopMessages::ShowAdvertAnswer(*ParentScreen, ShopMessages::Kind::Info, ShopMessages::AdvertFailedText(), 0,
                                 [this] { Close(); });
}

}  // namespace KorrinMirthbay
