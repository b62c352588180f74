#pragma once
// Options shared by the commands that run the game.
#include <cstdint>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace KorrinMirthbay {

struct AppOptions {
  int Level = 0;                 // 0: start on the home screen
  std::string DataDir;           // empty: the XDG data directory
  int WindowWidth = 0;           // 0: the remembered size, else one fitted to the display
  int WindowHeight = 0;          //    (540 x 960 when headless)
  bool Headless = false;         // offscreen software target, no window
  bool NullRenderer = false;     // draw nothing at all (logic only)
  bool MemoryStore = false;      // keep the save in memory (the player's save stays untouched)
  bool Scripted = false;         // a script drives the run: a missing sound card is no warning
  std::uint64_t Seed = 0;        // 0: seeded from the clock
  std::int64_t ClockOffset = 0;  // seconds added to the wall clock ("now" of the life refill)
  std::string Language;          // a language code for this run only; empty: the saved or system one
};

// Checks a level option: a whole number from 1 to kMaxLevel, with a message naming the problem.
inline constexpr int kMaxLevel = 100000;
CLI::Option* CheckLevelNumber(CLI::Option* option);

// Adds --level, --data-dir, --window and --clock-offset to a command.
void AddClockOffsetOption(CLI::App& command, std::int64_t& seconds);
void AddRunOptions(CLI::App& command, AppOptions& options);
// Adds --language CODE, refusing a language the game does not ship.
void AddLanguageOption(CLI::App& command, std::string& code);
// Adds --seed, read by ParseSeed; anything else is refused with a usage error.
void AddSeedOption(CLI::App& command, std::uint64_t& seed, const std::string& description);
// A decimal seed of 0 to 2^64 - 1 without sign or blanks; false for anything else (a value
// out of range is refused, never clamped).
bool ParseSeed(const std::string& text, std::uint64_t& seed);
// "540x960" → width and height; otherwise the problem, in words, for the option's message.
std::string ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace KorrinMirthbay
