#pragma once
// One run of the game: the save store, the engine with its systems, the content, and the
// loop that steps frames in real time (window) or on demand (headless, scripts, tests).
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/AppOptions.h"
#include "app/SaveNotice.h"
#include "core/ListShuffle.h"
#include "engine/localization/Localization.h"
#include "engine/platform/Random.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/TextCache.h"

namespace engine {
class Engine;
class SdlWindowBackend;
struct PixelSize;
}  // namespace engine

namespace KorrinMirthbay {

class CoinsSystem;
class GameConfiguration;

// A window was asked for, but there is no display to show it on.
class NoDisplayError : public std::runtime_error {
public:
  NoDisplayError();
};

class GameApp {
public:
  // Throws NoDisplayError without a display for the window, std::runtime_error when the game
  // cannot start otherwise (no window, unreadable config).
  explicit GameApp(const AppOptions& options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  engine::Engine& Engine() { return *engineInstance; }
  void StepFrame(float dt);
  // Steps one frame, then sleeps out the rest of the frame's time.
  void StepFrameInRealTime(float dt);
  // Scripts drive the pointer; the real mouse over the window must not interfere.
  void IgnoreRealPointer();
  // Real-time loop until the window closes; returns the exit code.
  int RunWindowLoop();
  bool Screenshot(const std::string& path);
  // The whole window, bars included; the screen when there is no window.
  bool WindowShot(const std::string& path);
  // Asks the window for a new size (nothing when headless); the game lays out again.
  void ResizeWindow(int width, int height);
  // Seconds from construction to the end of the first frame.
  double SecondsToFirstFrame() const { return firstFrameSeconds; }

private:
  void RequireDisplay();
  static engine::PixelSize UsableDisplayArea();
  static engine::PixelSize DisplaySize();
  // The save's settings, with the kill-test hook when the environment asks for it.
  static engine::SqliteStoreSettings SaveSettings();
  engine::SdlWindowBackend* Window() const;
  void KeepWindowOnScreen();
  void RememberWindowSize();
  // The first screen's texts from the last start, and what this start adds to them.
  void UseTextCache(const std::string& directory);
  void SaveTextCache();
  bool SizeRequested() const { return options.WindowWidth > 0 && options.WindowHeight > 0; }

  AppOptions options;
  std::unique_ptr<engine::KeyValueStore> store;
  // Installed for the run and undone when it ends, after the engine (declared below) is gone.
  std::optional<engine::Prefs::Installation> storeInstall;
  std::optional<SaveNotice> saveNotice;
  std::optional<engine::Random::SeedScope> seed;
  // A given seed also fixes the colour shuffle of the level-start popup, so a script replays.
  std::optional<ListShuffle::SeedScope> shuffleSeed;
  // The run's language; every text reads through it until the run ends.
  engine::Localization localization;
  std::optional<engine::Localization::Installation> localizationInstall;
  std::unique_ptr<GameConfiguration> configuration;
  // Outlives the engine: scene components unsubscribe from it as they are torn down.
  std::unique_ptr<CoinsSystem> coins;
  std::unique_ptr<engine::Engine> engineInstance;
  double startSeconds = 0.0;
  double firstFrameSeconds = -1.0;
  bool videoStarted = false;
  std::shared_ptr<engine::TextCache> textCache;
};

}  // namespace KorrinMirthbay
