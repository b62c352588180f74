#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace KorrinMirthbay {

std::string ParseWindowSize(const std::string& text, int& width, int& height) {
  long w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%ld%c%ld%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) {
    return "'" + text + "' is not WIDTHxHEIGHT, for example 540x960";
  }
  if (w < 120 || h < 160 || w > 8192 || h > 8192) {
    return "'" + text + "' is outside the sizes a window can have, 120x160 to 8192x8192";
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return {};
}

CLI::Option* CheckLevelNumber(CLI::Option* option) {
  return option->check(CLI::Validator(
      [](std::string& text) -> std::string {
        std::size_t used = 0;
        long value = 0;
        try {
          value = std::stol(text, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        if (used == 0 || used != text.size()) return "'" + text + "' is not a level number";
        if (value < 1 || value > kMaxLevel) return "level " + text + " does not exist: levels are numbered from 1";
        return {};
      },
      "LEVEL"));
}

void AddRunOptions(CLI::App& command, AppOptions& options) {
  CheckLevelNumber(command.add_option("--level", options.Level, "Start this level directly"));
  command.add_option("--data-dir", options.DataDir, "Folder of the save database (default: the XDG data directory)");
  command.add_option_function<std::string>(
             "--window",
             [&options](const std::string& text) {
               const std::string problem = ParseWindowSize(text, options.WindowWidth, options.WindowHeight);
               if (!problem.empty()) throw CLI::ValidationError("--window", problem);
             },
             "Window size in pixels, WIDTHxHEIGHT (default: the size last used, else fitted to the display)");
}

}  // namespace KorrinMirthbay
