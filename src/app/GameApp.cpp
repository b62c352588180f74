#include "app/GameApp.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/ContentDirectory.h"
#include "app/QuitSignals.h"
#include "app/SaveNotice.h"
#include "app/TextSourceHash.h"
#include "app/WindowPlacement.h"
#include "content/GameArt.h"
#include "content/GameContent.h"
#include "content/SoundBank.h"
#include "core/GameLanguage.h"
#include "economy/CoinsSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Log.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/QuietStandardError.h"
#include "engine/platform/Random.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StandardSystems.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Font.h"
#include "engine/ui/UISystem.h"
#include "logic/GameConfiguration.h"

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

NoDisplayError::NoDisplayError()
    : std::runtime_error(
          "no display: Mirthbay opens its window on a graphical desktop and found none it can use. "
          "Start it from a desktop session, or log in to one first.") {}

void GameApp::RequireDisplay() {
  // Before SDL video starts: probing OpenGL happens in a child process, which must not share
  // this one's display connection.
  engine::RendererChoice::PreferSoftwareOverSoftGl();
  int started = -1;
  {
    // The display libraries' own complaints (XDG_RUNTIME_DIR, no Wayland socket) are not for a player.
    const engine::QuietStandardError quiet;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) throw NoDisplayError();
  videoStarted = true;
  // SDL falls back to drivers that show nothing; a window there would run unseen for ever.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "offscreen" || driver == "dummy") throw NoDisplayError();
}

engine::SqliteStoreSettings GameApp::SaveSettings() {
  engine::SqliteStoreSettings settings;
  // A browser tab has its own copy of the save folder, which no other process ever opens.
  settings.Exclusive = engine::Browser::InBrowser();
  // For the kill tests: MIRTHBAY_KILL_AFTER_COMMIT=N ends the process at once, as a kill
  // would, right after the N-th commit of the save.
  const char* kill = std::getenv("MIRTHBAY_KILL_AFTER_COMMIT");
  int after = 0;
  if (kill && std::from_chars(kill, kill + std::strlen(kill), after).ec == std::errc() && after > 0) {
    settings.AfterCommit = [after](int commit) {
      if (commit >= after) std::_Exit(137);
    };
  }
  return settings;
}

engine::PixelSize GameApp::UsableDisplayArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0) return {};
  return {usable.w, usable.h};
}

engine::PixelSize GameApp::DisplaySize() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(0, &bounds) != 0) return {};
  return {bounds.w, bounds.h};
}

GameApp::GameApp(const AppOptions& appOptions) : options(appOptions), startSeconds(NowSeconds()) {
  QuitSignals::Install();
  const bool windowed = !options.Headless && !options.NullRenderer;
  if (windowed) RequireDisplay();
  if (windowed) engine::ProcessMemory::ReturnLargeBlocks();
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
    store = std::make_unique<engine::SqliteStore>((std::filesystem::path(saveDir) / "mirthbay.db").string(),
                                                  SaveSettings());
  }
  storeInstall.emplace(*store);
  saveNotice.emplace(dynamic_cast<const engine::SqliteStore*>(store.get()));
  engine::Clock::SetNowOffset(std::chrono::seconds(options.ClockOffset));
  const std::string contentDirectory = FindContentDirectory();
  engine::Log::Info("Content from " + contentDirectory);
  engine::Resources::SetDataDirectory(contentDirectory);
  localization.SetCatalogDirectory((std::filesystem::path(contentDirectory) / "locale").string());
  localizationInstall.emplace(localization);
  const std::string systemLanguage = engine::Localization::SystemLanguage(
      [](const char* name) { return std::getenv(name); }, engine::Localization::PreferredLocales());
  GameLanguage::Apply(GameLanguage::StartCode(options.Language, systemLanguage));
  if (options.Seed != 0) shuffleSeed.emplace(options.Seed);
  seed.emplace(options.Seed != 0
                   ? options.Seed
                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  std::optional<engine::PixelSize> requested;
  if (options.WindowWidth > 0 && options.WindowHeight > 0)
    requested = engine::PixelSize{options.WindowWidth, options.WindowHeight};
  const engine::PixelSize window =
      windowed ? WindowPlacement::Choose(UsableDisplayArea(), requested, WindowPlacement::Saved(*store))
               : requested.value_or(engine::PixelSize{540, 960});
  engine::EngineSettings settings;
  settings.ScreenWidth = window.width;
  settings.ScreenHeight = window.height;
  // A phone's browser shows the game at two or three device pixels to a CSS pixel: counted at
  // the desktop's density, every phone would take the tablet layout.
  if (engine::Browser::DotsPerInch() > 0.0f) settings.Dpi = engine::Browser::DotsPerInch();
  if (windowed) {
    // The game is portrait: a window of any other shape shows it whole, with bars beside it.
    settings.PlayAspect = engine::Letterbox::kPortraitAspect;
    // A phone's page is the phone's whole screen, and the game fills it: a taller screen shows
    // more of the board and spreads the interface over the height.
    if (engine::Browser::InBrowser()) settings.NarrowestPlayAspect = engine::Letterbox::kTallestPhoneAspect;
    const engine::RectInt area = engine::Letterbox::PlayArea(window, settings.PlayAspect, settings.NarrowestPlayAspect);
    settings.ScreenWidth = area.width;
    settings.ScreenHeight = area.height;
  }
  engineInstance = std::make_unique<engine::Engine>(settings);
  engine::StandardSystemsOptions systems;
  systems.WindowWidth = window.width;
  systems.WindowHeight = window.height;
  // The sounds are made at this rate: a device at the same rate plays them as they are, where
  // any other would need the whole music resampled before it can start.
  systems.AudioDevice.Frequency = SoundBank::kSampleRate;
  // Every sound is mono and none is panned; the sound server spreads a mono device over the
  // speakers just as a conversion to stereo would, and the mixer then needs no copy at all.
  systems.AudioDevice.DeviceChannels = 1;
  systems.AudioDevice.WarnWithoutDevice = !options.Scripted;
  // Half the frames at half the rate: the same 23 ms between a sound's start and its being heard.
  systems.AudioDevice.ChunkSize =
      engine::AudioSettings{}.ChunkSize * SoundBank::kSampleRate / engine::AudioSettings{}.Frequency;
  systems.Target = options.NullRenderer ? engine::RenderTarget::None
                   : options.Headless   ? engine::RenderTarget::Offscreen
                                        : engine::RenderTarget::Window;
  engine::InstallStandardSystems(*engineInstance, systems);
  if (windowed) KeepWindowOnScreen();
  if (windowed && WindowPlacement::FillsScreen(DisplaySize(), requested)) {
    if (engine::SdlWindowBackend* backend = Window()) backend->ToggleFullscreen();
  }

  configuration =
      std::make_unique<GameConfiguration>(GameConfiguration::LoadFromFile(GameConfiguration::DefaultPath()));
  coins = std::make_unique<CoinsSystem>(configuration.get());
  GameContentOptions content;
  content.Configuration = configuration.get();
  content.Coins = coins.get();
  // The painted art and the made sounds are cached beside the save, or in the folder named by
  // MIRTHBAY_CACHE_DIR (one cache for many saves, as the tests use); a run on a memory store
  // keeps the default.
  std::string cacheDir = saveDir;
  if (const char* env = std::getenv("MIRTHBAY_CACHE_DIR"); env && *env && !saveDir.empty()) cacheDir = env;
  content.CacheDirectory = cacheDir;
  if (!cacheDir.empty()) content::GameArt::SetCacheDirectory(cacheDir);
  UseTextCache(cacheDir);
  content.StartLevel = options.Level;
  InstallGameContent(*engineInstance, content);
  LoadStartScene(*engineInstance, content);
}

GameApp::~GameApp() {
  engine::Clock::SetNowOffset(std::chrono::seconds(0));
  if (videoStarted && !engineInstance) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!engineInstance) return;
  RememberWindowSize();
  if (auto* render = engineInstance->GetSystem<engine::RenderSystem>()) {
    engine::Log::Info("Drew " + std::to_string(render->FramesDrawn()) + " of " +
                      std::to_string(engineInstance->GetClock().FrameCount()) + " frames");
  }
  engineInstance->SendApplicationQuit();
  engineInstance.reset();
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::SdlWindowBackend* GameApp::Window() const {
  auto* render = engineInstance ? engineInstance->GetSystem<engine::RenderSystem>() : nullptr;
  return render ? dynamic_cast<engine::SdlWindowBackend*>(&render->Backend()) : nullptr;
}

void GameApp::KeepWindowOnScreen() {
  engine::SdlWindowBackend* backend = Window();
  if (!backend || SizeRequested()) return;
  // Title bar and frame come on top of the window's own size: shrink until all of it fits.
  int top = 0, left = 0, bottom = 0, right = 0;
  const engine::PixelSize usable = UsableDisplayArea();
  if (SDL_GetWindowBordersSize(backend->Window(), &top, &left, &bottom, &right) != 0 || usable.width <= 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(backend->Window(), &w, &h);
  if (h + top + bottom <= usable.height && w + left + right <= usable.width) return;
  const engine::PixelSize fitted = engine::Letterbox::FitWindow(
      {usable.width - left - right, usable.height - top - bottom}, WindowPlacement::kLargestWindow);
  SDL_SetWindowSize(backend->Window(), fitted.width, fitted.height);
  SDL_SetWindowPosition(backend->Window(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void GameApp::RememberWindowSize() {
  engine::SdlWindowBackend* backend = Window();
  if (!backend || options.MemoryStore) return;
  // A full-screen or maximised window is not a size the player chose for the next start.
  if ((SDL_GetWindowFlags(backend->Window()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(backend->Window(), &w, &h);
  // The size given on the command line is for this run only.
  if (SizeRequested() && w == options.WindowWidth && h == options.WindowHeight) return;
  WindowPlacement::Save(*store, {w, h});
}

bool GameApp::WindowShot(const std::string& path) {
  engine::SdlWindowBackend* backend = Window();
  return backend ? backend->SaveWindowPNG(path) : Screenshot(path);
}

void GameApp::ResizeWindow(int width, int height) {
  engine::SdlWindowBackend* backend = Window();
  if (!backend) return;
  SDL_SetWindowSize(backend->Window(), width, height);
}

void GameApp::UseTextCache(const std::string& directory) {
  auto* ui = engineInstance->GetSystem<engine::UISystem>();
  if (directory.empty() || !ui) return;
  // Kept texts are only good for the same fonts, rasterised by the same code the same way.
  std::string key = MIRTHBAY_TEXT_SOURCE_HASH;
  for (bool bold : {false, true}) {
    std::error_code ec;
    const std::string file = engine::Font::FindFontFile(bold);
    key += '-';
    key += std::to_string(file.empty() ? 0 : std::filesystem::file_size(file, ec));
  }
  if (engine::Browser::InBrowser()) key += "-unhinted";
  textCache = engine::TextCache::Load(engine::TextCache::PathIn(directory), key);
  ui->Fonts().UseTextCache(textCache);
}

void GameApp::SaveTextCache() {
  if (auto* ui = engineInstance->GetSystem<engine::UISystem>()) ui->Fonts().UseTextCache(nullptr);
  textCache->SaveUsed();
  textCache.reset();
}

void GameApp::StepFrame(float dt) {
  engineInstance->Step(dt);
  if (saveNotice) saveNotice->Update();
  if (engine::Input::GetKeyDown(engine::Key::F11)) {
    if (engine::SdlWindowBackend* backend = Window()) backend->ToggleFullscreen();
  }
  if (firstFrameSeconds < 0.0) {
    firstFrameSeconds = NowSeconds() - startSeconds;
    engine::Log::Info("First frame " + std::to_string(static_cast<int>(firstFrameSeconds * 1000.0)) +
                      " ms after start");
    engine::Browser::FirstFrameShown();
  }
  // The texts of the first screen's first second are what the next start draws first.
  if (textCache && NowSeconds() - startSeconds > firstFrameSeconds + 1.0) SaveTextCache();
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
  if (engine::Browser::InBrowser()) {
    // The page paces the frames to the display's refresh: nothing is slept here.
    engine::Browser::RunFrames([this, last]() mutable {
      const auto now = clock::now();
      const float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      StepFrame(std::min(dt, 0.1f));
      return !engineInstance->QuitRequested();
    });
    return 0;
  }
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
