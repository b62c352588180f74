#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>

namespace KorrinMirthbay {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 120 || h < 160 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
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
        if (!ParseSeed(text, seed)) throw CLI::ValidationError("--seed", "expected a whole number from 0 to 18446744073709551615");
      },
      description);
}

void AddClockOffsetOption(CLI::App& command, std::int64_t& seconds) {
  // Ten years either way is far more than any test of the life clock needs.
  command.add_option("--clock-offset", seconds, "Shift the game's wall clock by SECONDS (for trying out the life refill)")
      ->check(CLI::Range(std::int64_t{-315'360'000}, std::int64_t{315'360'000}));
}

void AddRunOptions(CLI::App& command, AppOptions& options) {
  AddClockOffsetOption(command, options.ClockOffset);
  command.add_option("--level", options.Level, "Start this level directly")->check(CLI::Range(1, 100000));
  command.add_option("--data-dir", options.DataDir, "Folder of the save database (default: the XDG data directory)");
  command.add_option_function<std::string>(
             "--window",
             [&options](const std::string& text) {
               if (!ParseWindowSize(text, options.WindowWidth, options.WindowHeight)) {
                 throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, for example 540x960");
               }
             },
             "Window size in pixels, WIDTHxHEIGHT (default 540x960)");
}

}  // namespace KorrinMirthbay
