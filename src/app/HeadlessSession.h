#pragma once
// The real play scene of one level, headless, on a memory store of its own, with every random
// number drawn from a seed: what the bot's attempts and the level pictures are played in. The
// store is installed for the session's life and removed when it ends.
#include <cstdint>
#include <memory>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/StandardSystems.h"
#include "level/LevelInfo.h"

namespace KorrinMirthbay {

class GameConfiguration;
class GameScreen;

class HeadlessSession {
public:
  struct Options {
    std::uint64_t Seed = 1;
    engine::RenderTarget Target = engine::RenderTarget::None;
    int Width = 1080;
    int Height = 1920;
  };

  // Builds the scene and runs its first frame. Throws std::runtime_error when the level gives
  // no play screen.
  HeadlessSession(const LevelInfo& level, const GameConfiguration& config, const Options& options);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  engine::Engine& Engine() { return *engine; }
  GameScreen& Screen() { return *screen; }

private:
  engine::MemoryStore store;
  std::unique_ptr<engine::Engine> engine;
  GameScreen* screen = nullptr;
};

}  // namespace KorrinMirthbay
