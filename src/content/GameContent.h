#pragma once
// The game's content, built in code: registers the scenes, the popup and pool templates,
// and generates the art and sound once at start.
#include <string>

namespace engine {
class Engine;
}

namespace KorrinMirthbay {

class CoinsSystem;
class GameConfiguration;

struct GameContentOptions {
  // The checked configuration asset; outlives the engine. Scenes wire it into their components.
  const GameConfiguration* Configuration = nullptr;
  // The game's coin balance; outlives the engine.
  CoinsSystem* Coins = nullptr;
  std::string CacheDirectory;  // where generated sound may be cached; empty for none
  int StartLevel = 0;          // a level to start directly, or 0 for the home screen
};

void InstallGameContent(engine::Engine& engine, const GameContentOptions& options);
// Loads the home screen, or the play scene on StartLevel.
void LoadStartScene(engine::Engine& engine, const GameContentOptions& options);

}  // namespace KorrinMirthbay
