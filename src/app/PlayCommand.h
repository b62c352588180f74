#pragma once
namespace CLI {
class App;
}

namespace KorrinMirthbay {

// `play` (also the default): opens the window on the home screen, or on --level N.
void AddPlayCommand(CLI::App& app);
// `script FILE`: runs the game from a script of timed input and screenshot commands.
void AddScriptCommand(CLI::App& app);

}  // namespace KorrinMirthbay
