#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/Localization.h"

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
  return option
      ->check(CLI::Validator(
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
          ""))
      ->type_name("N");
}

bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  seed = value;
  return true;
}

void AddSeedOption(CLI::App& command, std::uint64_t& seed, const std::string& description) {
  command.add_option_function<std::string>(
      "--seed",
      [&seed](const std::string& text) {
        if (!ParseSeed(text, seed))
          throw CLI::ValidationError("--seed", "expected a whole number from 0 to 18446744073709551615");
      },
      description);
}

void AddClockOffsetOption(CLI::App& command, std::int64_t& seconds) {
  // Ten years either way is far more than any test of the life clock needs.
  constexpr std::int64_t kTenYears = 315'360'000;
  command
      .add_option_function<std::string>(
          "--clock-offset",
          [&seconds](const std::string& text) {
            std::int64_t value = 0;
            const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
            auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
            if (text.empty() || end != text.data() + text.size() || error == std::errc::invalid_argument)
              throw CLI::ValidationError("--clock-offset", "'" + text + "' is not a number of seconds");
            if (error != std::errc() || value < -kTenYears || value > kTenYears)
              throw CLI::ValidationError("--clock-offset", "'" + text +
                                                               "' is not in the range -315360000 to 315360000 "
                                                               "seconds (ten years either way)");
            seconds = value;
          },
          "Shift the game's wall clock by SECONDS (for trying out the life refill)")
      ->type_name("SECONDS");
}

void AddRunOptions(CLI::App& command, AppOptions& options) {
  AddClockOffsetOption(command, options.ClockOffset);
  CheckLevelNumber(command.add_option("--level", options.Level, "Start this level directly"));
  command.add_option("--data-dir", options.DataDir, "Folder of the save database (default: the XDG data directory)");
  command.add_option_function<std::string>(
      "--window",
      [&options](const std::string& text) {
        const std::string problem = ParseWindowSize(text, options.WindowWidth, options.WindowHeight);
        if (!problem.empty()) throw CLI::ValidationError("--window", problem);
      },
      "Window size in pixels, WIDTHxHEIGHT (default: the size last used, else fitted to the display)");
  AddLanguageOption(command, options.Language);
}

void AddLanguageOption(CLI::App& command, std::string& code) {
  std::string codes;
  for (const engine::LanguageInfo& language : engine::Localization::Languages()) {
    codes += (codes.empty() ? "" : ", ") + language.Code;
  }
  command
      .add_option_function<std::string>(
          "--language",
          [&code, codes](const std::string& text) {
            if (!engine::Localization::Find(text)) {
              throw CLI::ValidationError("--language", "unknown language \"" + text + "\"; one of " + codes);
            }
            code = text;
          },
          "Show the game in this language for this run only (" + codes + "); the settings' choice stays")
      ->type_name("CODE");
}

}  // namespace KorrinMirthbay
