#pragma once
// `mirthbay levels parse FILE` and `mirthbay levels check [FILES...]`: level texts as JSON, and
// every problem of a level text as file:line:column.
#include <CLI/CLI.hpp>

namespace KorrinMirthbay {

void AddLevelsCommand(CLI::App& app);

}  // namespace KorrinMirthbay
