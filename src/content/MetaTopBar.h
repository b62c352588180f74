#pragma once
// The top bar of the home screen and the map: the life counter (heart with the lives, the
// time to the next life or "Full", "BuyLivesButton") and the coin counter (coins with
// thousands separators, "BuyCoinsButton").
namespace engine {
class GameObject;
}

namespace KorrinMirthbay {
class BuyCoinsWidget;
class BuyLivesWidget;
class CoinsSystem;
class GameConfiguration;
}  // namespace KorrinMirthbay

namespace KorrinMirthbay::content {

struct MetaTopBar {
  engine::GameObject* Bar = nullptr;
  BuyLivesWidget* Lives = nullptr;
  BuyCoinsWidget* Coins = nullptr;

  static constexpr float Height = 180.0f;
  // The side of each "+" button's touch square: 50 CSS pixels on a phone 412 wide, 44 on one 360 wide.
  static constexpr float TouchSide = 132.0f;
  // Builds the bar across the top of the canvas and the scene's life clock ("FreeLivesChecker").
  static MetaTopBar Build(engine::GameObject* canvas, const GameConfiguration* config, CoinsSystem* coins);
};

}  // namespace KorrinMirthbay::content
