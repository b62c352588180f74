#pragma once
// The offer after the last bubble missed the goal: a few extra bubbles for coins, or quit.
// Without enough coins the continue opens the coin shop and the offer stays open.
#include "ui/Popup.h"

namespace engine {
class Text;
}

namespace KorrinMirthbay {

class CoinsSystem;
class GameConfiguration;
class GameScreen;

class OutOfBubblesPopup : public Popup {
public:
  const GameConfiguration* GameConfig = nullptr;
  KorrinMirthbay::CoinsSystem* CoinsSystem = nullptr;
  engine::Text* numBubblesText = nullptr;
  engine::Text* questionText = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* priceBorderText = nullptr;
  GameScreen* gameScreen = nullptr;

  void SetInfo(GameScreen* screen);
  void OnBuyButtonPressed();
  void OnQuitButtonPressed();
  // Back declines the offer, as the quit button does; closing alone would leave a dead board.
  void OnBackPressed() override { OnQuitButtonPressed(); }
  const char* TypeName() const override { return "OutOfBubblesPopup"; }

private:
  bool answered = false;
};

}  // namespace KorrinMirthbay
