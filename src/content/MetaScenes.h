#pragma once
// The two scenes around play, built in code: the home screen ("Home") and the level map
// ("Levels"), each with the top bar of coins and lives, and the popups they open.
namespace engine {
class Engine;
}

namespace KorrinMirthbay {
class CoinsSystem;
class GameConfiguration;
class HomeScreen;
class LevelScreen;
class Store;
}  // namespace KorrinMirthbay

namespace KorrinMirthbay::content {

struct MetaSceneOptions {
  const GameConfiguration* Configuration = nullptr;
  CoinsSystem* Coins = nullptr;
  // Sells the coin packs; none: the demo store.
  KorrinMirthbay::Store* Store = nullptr;
};

class MetaScenes {
public:
  MetaScenes() = delete;
  // Registers both scenes and the popups of the map and the shops.
  static void Register(engine::Engine& engine, const MetaSceneOptions& options);
  static HomeScreen& BuildHome(const MetaSceneOptions& options);
  static LevelScreen& BuildLevelMap(const MetaSceneOptions& options);
  // Levels shipped: "Levels/1" up to the first number without a text (at most MaxLevels).
  static int CountShippedLevels();
  static constexpr int MaxLevels = 500;
};

}  // namespace KorrinMirthbay::content
