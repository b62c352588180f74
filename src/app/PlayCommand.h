#pragma once
#include <nlohmann/json.hpp>

namespace CLI {
class App;
}
namespace engine {
class Engine;
}

namespace KorrinMirthbay {

// `play` (also the default): opens the window on the home screen, or on --level N.
void AddPlayCommand(CLI::App& app);
// `script FILE`: runs the game from a script of timed input and screenshot commands.
void AddScriptCommand(CLI::App& app);
// What a script's `state FILE` writes: the scene's name, the open popups' resource paths from
// bottom to top, whether the play screen's input is locked, and every stored key and value.
nlohmann::json GameStateJson(engine::Engine& engine);

}  // namespace KorrinMirthbay
