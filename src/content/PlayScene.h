#pragma once
// The play scene built in code: camera and sky, the board's pools and match engine, the
// shooter, and the interface around the board (top bar with pause, score and goals; the held
// and next bubble with the swap icon, the supply counter, the energy orb, the mascot and the
// booster buttons).
#include <optional>

#include "level/LevelInfo.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace KorrinMirthbay {
class CoinsSystem;
class GameConfiguration;
class GameScreen;
}  // namespace KorrinMirthbay

namespace KorrinMirthbay::content {

inline constexpr const char* kPlaySceneName = "Game";

struct PlaySceneOptions {
  const GameConfiguration* Configuration = nullptr;
  // The game's coin balance; none leaves the scene without coin counters and purchases.
  CoinsSystem* Coins = nullptr;
  // A level description to play instead of the numbered one.
  std::optional<LevelInfo> Level;
  // False starts the game at once, without the goals popup (headless play).
  bool GoalsPopup = true;
};

class PlayScene {
public:
  PlayScene() = delete;
  // Registers the play scene under kPlaySceneName.
  static void Register(engine::Engine& engine, const PlaySceneOptions& options);
  // Builds the scene's objects into the active scene; returns the play screen.
  static GameScreen& Build(const PlaySceneOptions& options);
  // Names of interface objects the headless player and tests press.
  static constexpr const char* SwapIconName = "SwapIcon";
  static constexpr const char* EnergyOrbName = "EnergyOrb";
  static constexpr const char* PauseButtonName = "PauseButton";
};

}  // namespace KorrinMirthbay::content
