#pragma once
// `mirthbay sim`: plays a level headless from a list of shot angles and prints the outcome
// as one JSON object.
namespace CLI {
class App;
}

namespace KorrinMirthbay {

void AddSimCommand(CLI::App& app);

}  // namespace KorrinMirthbay
