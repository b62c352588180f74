#pragma once
// The real play scene of one level, headless, on a memory store of its own, with every random
// number drawn from a seed: what the bot's attempts and the level pictures are played in. The
// store and the seeds hold for the session's life; what was there before comes back after.
#include <cstdint>
#include <memory>

#include "core/ListShuffle.h"
#include "economy/CoinsSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StandardSystems.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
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
  ~HeadlessSession() = default;
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  engine::Engine& Engine() { return *engine; }
  GameScreen& Screen() { return *screen; }

private:
  // Declared in the order they are set up; the engine goes first when the session ends.
  engine::MemoryStore store;
  engine::Prefs::Installation storeInstallation;
  engine::Random::SeedScope seed;
  ListShuffle::SeedScope shuffleSeed;
  // The coin balance outlives the engine, whose popups subscribe to it.
  CoinsSystem coins;
  std::unique_ptr<engine::Engine> engine;
  GameScreen* screen = nullptr;
};

}  // namespace KorrinMirthbay
