#pragma once
// `mirthbay bot`: a computer player plays levels headless through the real game many times
// and reports per level how often it wins, its stars, scores and shots.
namespace CLI {
class App;
}

namespace KorrinMirthbay {

void AddBotCommand(CLI::App& app);

}  // namespace KorrinMirthbay
