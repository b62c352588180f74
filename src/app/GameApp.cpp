#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "app/ContentDirectory.h"
#include "app/QuitSignals.h"
#include "content/GameContent.h"
#include "economy/CoinsSystem.h"
#include "logic/GameConfiguration.h"
#include "engine/Clock.h"
#include "engine/DataDirectory.h"
#include "engine/Engine.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/SqliteStore.h"
#include "engine/StandardSystems.h"

namespace KorrinMirthbay {

namespace {
double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string SaveDirectory(const AppOptions& options) {
  std::string dir = options.DataDir.empty() ? engine::DefaultDataDirectory() : options.DataDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}
}  // namespace

GameApp::GameApp(const AppOptions& appOptions) : options(appOptions), startSeconds(NowSeconds()) {
  QuitSignals::Install();
  if (options.Headless) {
    // Deterministic software drawing with no X server; no sound device needed.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  }
  if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER"); driver && std::string(driver) == "software") {
    // A software renderer presents best straight to the window surface; letting SDL route it
    // through OpenGL would load a whole GL driver for nothing.
    SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  }
  std::string saveDir;
  if (options.MemoryStore) {
    store = std::make_unique<engine::MemoryStore>();
  } else {
    saveDir = SaveDirectory(options);
    store = std::make_unique<engine::SqliteStore>((std::filesystem::path(saveDir) / "mirthbay.db").string());
  }
  storeInstall.emplace(*store);
  engine::Clock::SetNowOffset(std::chrono::seconds(options.ClockOffset));
  engine::Resources::SetDataDirectory(FindContentDirectory());
  seed.emplace(options.Seed != 0 ? options.Seed
                                 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  engine::EngineSettings settings;
  settings.ScreenWidth = options.WindowWidth;
  settings.ScreenHeight = options.WindowHeight;
  engineInstance = std::make_unique<engine::Engine>(settings);
  engine::StandardSystemsOptions systems;
  systems.Target = options.NullRenderer ? engine::RenderTarget::None
                   : options.Headless   ? engine::RenderTarget::Offscreen
                                        : engine::RenderTarget::Window;
  engine::InstallStandardSystems(*engineInstance, systems);

  configuration = std::make_unique<GameConfiguration>(GameConfiguration::LoadFromFile(GameConfiguration::DefaultPath()));
  coins = std::make_unique<CoinsSystem>(configuration.get());
  GameContentOptions content;
  content.Configuration = configuration.get();
  content.Coins = coins.get();
  content.CacheDirectory = saveDir;
  content.StartLevel = options.Level;
  InstallGameContent(*engineInstance, content);
  LoadStartScene(*engineInstance, content);
}

GameApp::~GameApp() {
  engine::Clock::SetNowOffset(std::chrono::seconds(0));
  if (!engineInstance) return;
  if (auto* render = engineInstance->GetSystem<engine::RenderSystem>()) {
    engine::Log::Info("Drew " + std::to_string(render->FramesDrawn()) + " of " +
                      std::to_string(engineInstance->GetClock().FrameCount()) + " frames");
  }
  engineInstance->SendApplicationQuit();
  engineInstance.reset();
}

void GameApp::StepFrame(float dt) {
  engineInstance->Step(dt);
  if (firstFrameSeconds < 0.0) {
    firstFrameSeconds = NowSeconds() - startSeconds;
    engine::Log::Info("First frame " + std::to_string(static_cast<int>(firstFrameSeconds * 1000.0)) + " ms after start");
  }
}

void GameApp::StepFrameInRealTime(float dt) {
  auto frameEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<long>(dt * 1e6f));
  StepFrame(dt);
  std::this_thread::sleep_until(frameEnd);
}

void GameApp::IgnoreRealPointer() {
  if (auto* input = engineInstance->GetSystem<engine::InputSystem>()) input->SetSdlPointerInput(false);
}

int GameApp::RunWindowLoop() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!engineInstance->QuitRequested() && !QuitSignals::Received()) {
    auto frameStart = clock::now();
    float dt = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    // A long stall (a dragged window, a debugger) must not become one huge game step.
    StepFrame(std::min(dt, 0.1f));
    int fps = engineInstance->TargetFrameRate() > 0 ? engineInstance->TargetFrameRate() : 60;
    auto frameEnd = frameStart + std::chrono::microseconds(1'000'000 / fps);
    std::this_thread::sleep_until(frameEnd);
  }
  if (int signal = QuitSignals::Received()) engine::Log::Info("Quitting on signal " + std::to_string(signal));
  return 0;
}

bool GameApp::Screenshot(const std::string& path) {
  auto* render = engineInstance->GetSystem<engine::RenderSystem>();
  return render && render->Screenshot(path);
}

}  // namespace KorrinMirthbay
