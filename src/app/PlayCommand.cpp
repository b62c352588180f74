/*
 * Registers the play and script subcommands and runs the game, either in its window loop or from a
 * parsed script. The exit code of a run leaves the CLI callback inside a CLI::RuntimeError. A
 * script run checks the file, the level and the script's syntax before it builds the game, then
 * drives it through a target that turns script coordinates into engine input. The same target
 * writes the JSON snapshot of the scene, popups, attempt and store.
 */
#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/AppOptions.h"
#include "app/ContentDirectory.h"
#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "app/StoreCommand.h"
#include "content/InterfaceTap.h"
#include "engine/input/Input.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "logic/GameLogic.h"
#include "logic/GameState.h"
#include "play/GameScreen.h"
#include "ui/BaseScreen.h"
#include "ui/LevelScreen.h"

namespace KorrinMirthbay {

// The keys "game" and "map" are there only while a screen of that kind is found, and "game" also
// needs its logic to exist, so a reader must test for them. The other keys are always written:
// without a screen, popups is an empty array and inputLocked is false.
nlohmann::json GameStateJson(engine::Engine& engine) {
  nlohmann::json out;
  out["scene"] = engine.ActiveScene().Name();
  nlohmann::json popups = nlohmann::json::array();
  bool inputLocked = false;
  if (auto* screen = engine::GameObject::FindObjectOfType<BaseScreen>()) {
    for (const std::string& path : screen->OpenPopupPaths()) popups.push_back(path);
    if (auto* game = dynamic_cast<GameScreen*>(screen)) {
      inputLocked = game->IsInputLocked;
      // How the attempt stands, for scripts that play a level.
      if (game->GameLogic) {
        const GameState& state = game->GameLogic->GetGameState();
        std::int32_t collectables = 0;
        // Adds up all kinds: 2 of one and 3 of another are reported as 5.
        for (const auto& [kind, count] : state.CollectedCollectables) collectables += count;
        out["game"] = {{"score", state.Score},
                       {"collectables", collectables},
                       {"won", bool(game->GameLogic->GameWon)},
                       {"lost", bool(game->GameLogic->GameLost)}};
      }
    }
    if (auto* map = dynamic_cast<LevelScreen*>(screen)) {
      out["map"] = {{"avatarLevel", map->AvatarLevel()}, {"avatarWalking", map->IsAvatarWalking()}};
    }
  }
  out["popups"] = popups;
  out["inputLocked"] = inputLocked;
  out["store"] = StoreToJson(engine::Prefs::Store());
  return out;
}

namespace {

// Drives the real game: reference coordinates (1080 x 1920, origin top-left) become screen
// pixels with the origin at the bottom-left, fed to the engine's input like a player's.
class GameScriptTarget : public ScriptTarget {
public:
  GameScriptTarget(GameApp& gameApp, bool paceInRealTime) : app(gameApp), realTime(paceInRealTime) {}
  void StepFrame(float dt) override {
    if (realTime) {
      app.StepFrameInRealTime(dt);
    } else {
      app.StepFrame(dt);
    }
  }
  void Press(float x, float y) override {
    // The converted point is kept because Release has no coordinates of its own: it lets go where
    // the last press or move was.
    pointer = ToScreen(x, y);
    engine::Input::FeedPress(pointer.x, pointer.y);
  }
  void Move(float x, float y) override {
    pointer = ToScreen(x, y);
    engine::Input::FeedMove(pointer.x, pointer.y);
  }
  void Release() override { engine::Input::FeedRelease(pointer.x, pointer.y); }
  void Key(engine::Key key) override { engine::Input::FeedKey(key); }
  void ResizeWindow(int width, int height) override { app.ResizeWindow(width, height); }
  bool WindowShot(const std::string& path) override { return app.WindowShot(path); }
  bool Screenshot(const std::string& path) override { return app.Screenshot(path); }
  bool Tap(const std::string& name) override {
    // The callback lets the tap run game frames through this target's StepFrame, so they are paced
    // like the rest of the script.
    return content::InterfaceTap::Tap(name, [this] { StepFrame(ScriptRunner::kFrameTime); });
  }
  bool WriteState(const std::string& path) override {
    std::ofstream out(path, std::ios::trunc);
    if (!out) return false;
    out << GameStateJson(app.Engine()).dump(2) << "\n";
    // Flushed before the stream is tested, so that a write error still waiting in the buffer makes
    // the result false instead of being lost in the destructor.
    out.flush();
    return static_cast<bool>(out);
  }

private:
  engine::Vector2 ToScreen(float x, float y) const {
    float w = static_cast<float>(app.Engine().ScreenWidth());
    float h = static_cast<float>(app.Engine().ScreenHeight());
    // On a screen of 540 x 960, the script point (270, 480) becomes x = 270 * 540 / 1080 = 135 and
    // y = (1920 - 480) * 960 / 1920 = 720.
    return {x * w / 1080.0f, (1920.0f - y) * h / 1920.0f};
  }
  GameApp& app;
  bool realTime;
  engine::Vector2 pointer{};
};

// A level asked for on the command line that the game does not have is the caller's mistake:
// say so and stop, rather than open the game on an alert.
bool LevelExists(const AppOptions& options, const char* command) {
  // Zero or a negative number passes without a look at the disk; 12 needs Levels/12.txt in the
  // content directory.
  if (options.Level <= 0) return true;
  std::error_code ec;
  const auto file = std::filesystem::path(FindContentDirectory()) / "Levels" / (std::to_string(options.Level) + ".txt");
  // With the error code the test does not throw, and a path that cannot be examined counts as a
  // missing level.
  if (std::filesystem::is_regular_file(file, ec)) return true;
  std::cerr << "mirthbay " << command << ": there is no level " << options.Level << " (no file " << file.string()
            << ")\n";
  return false;
}

// Returns the process's exit code: 1 for a missing level, a missing display or any standard
// exception, otherwise what the window loop returns.
int RunPlay(const AppOptions& options) {
  if (!LevelExists(options, "play")) return 1;
  try {
    // On the heap: in a browser the frame loop outlives this function's stack.
    auto app = std::make_unique<GameApp>(options);
    return app->RunWindowLoop();
  } catch (const NoDisplayError& ex) {
    std::cerr << ex.what() << "\n";
    return 1;
  } catch (const std::exception& ex) {
    engine::Log::Error(std::string("The game could not start: ") + ex.what());
    return 1;
  }
}

// Returns 0 only when the whole script ran and each of its commands succeeded. An unreadable file,
// a missing level, a syntax error, an exception and a failed command all give 1.
int RunScript(const std::string& file, const AppOptions& options, bool realTime) {
  std::string problem;
  const std::optional<std::string> scriptText = engine::BoundedFile::Read(file, problem);
  if (!scriptText) {
    std::cerr << "Cannot read script " << file << ": it " << problem << "\n";
    return 1;
  }
  std::stringstream text(*scriptText);
  if (!LevelExists(options, "script")) return 1;
  try {
    // Parsed before the game is built, so a mistake in the script ends the run without starting
    // anything. The file name is passed along for the error messages.
    auto commands = ScriptRunner::Parse(text.str(), file);
    AppOptions scripted = options;
    // Set on a copy, and before the GameApp is constructed from it.
    scripted.Scripted = true;
    GameApp app(scripted);
    app.IgnoreRealPointer();
    // One frame runs before the first command, on top of those the script asks for. It goes
    // straight to the app, so it is not paced even with --realtime.
    app.StepFrame(ScriptRunner::kFrameTime);
    GameScriptTarget target(app, realTime);
    return ScriptRunner::Run(commands, target) ? 0 : 1;
  } catch (const std::exception& ex) {
    std::cerr << ex.what() << "\n";
    return 1;
  }
}

}  // namespace

// Where no display can be had (a server, a build machine), scripts still run the whole game.
constexpr const char* kHeadlessHint =
    "Without a display, `mirthbay script FILE --headless` runs the game offscreen from a script.";

void AddPlayCommand(CLI::App& app) {
  // CLI11 writes into this object when the command line is parsed, after this function has
  // returned. The shared pointers held by the callbacks keep it alive until then.
  auto options = std::make_shared<AppOptions>();
  CLI::App* play = app.add_subcommand("play", "Open the game window (the default command)");
  AddRunOptions(*play, *options);
  play->footer(kHeadlessHint);
  // Thrown even when the run went well: the exception carries the exit code, 0 included, out of
  // the parser.
  play->callback([options] { throw CLI::RuntimeError(RunPlay(*options)); });
  // With no subcommand at all the game starts as if `play` was given, with the same options.
  AddRunOptions(app, *options);
  app.footer(kHeadlessHint);
  // CLI11 also calls the app's own callback after a subcommand, so without the test for an empty
  // list another command could go on to open the game. The app is captured by reference and must
  // outlive the parse.
  app.callback([&app, options] {
    if (app.get_subcommands().empty()) throw CLI::RuntimeError(RunPlay(*options));
  });
}

void AddScriptCommand(CLI::App& app) {
  // Held by shared pointers for the same reason as in AddPlayCommand: the options below are bound
  // to these objects by reference and filled in later.
  auto options = std::make_shared<AppOptions>();
  auto file = std::make_shared<std::string>();
  auto realTime = std::make_shared<bool>(false);
  CLI::App* script = app.add_subcommand("script", "Run the game from a script of timed input and screenshots");
  script->add_option("FILE", *file, "The script")->required();
  script->footer(ScriptRunner::CommandHelp());
  script->add_flag("--headless", options->Headless, "Draw offscreen, without a window or sound device");
  script->add_flag("--memory-store", options->MemoryStore, "Keep the save in memory for this run");
  script->add_flag("--realtime", *realTime, "Pace the frames at the frame rate, as when playing (for measurements)");
  AddSeedOption(*script, options->Seed, "Seed of the random source (default: from the clock)");
  AddRunOptions(*script, *options);
  script->callback([file, options, realTime] { throw CLI::RuntimeError(RunScript(*file, *options, *realTime)); });
}

}  // namespace KorrinMirthbay
