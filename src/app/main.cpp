// mirthbay: the game and its tools, one subcommand each.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "app/BotCommand.h"
#include "app/LevelsCommand.h"
#include "app/PlayCommand.h"
#include "app/SimCommand.h"
#include "app/StoreCommand.h"
#include "engine/platform/LeakSuppressions.h"
#include "engine/platform/Log.h"

#ifdef __SANITIZE_ADDRESS__
// A sanitizer build of the game ignores the same library allocations as the test programs.
extern "C" const char* __lsan_default_suppressions() { return engine::kLeakSuppressions; }
#endif

namespace {

int Run(int argc, char** argv) {
  // The terminal shows warnings and errors; the running commentary only with --verbose.
  engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Warning);
  CLI::App app{"Mirthbay, a bubble-shooter puzzle game"};
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", std::string("mirthbay ") + MIRTHBAY_VERSION);
  KorrinMirthbay::AddPlayCommand(app);
  KorrinMirthbay::AddScriptCommand(app);
  KorrinMirthbay::AddLevelsCommand(app);
  KorrinMirthbay::AddSimCommand(app);
  KorrinMirthbay::AddStoreCommand(app);
  KorrinMirthbay::AddBotCommand(app);
  const auto verbose = [](std::int64_t) { engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Information); };
  app.add_flag_function("--verbose", verbose, "Also print information messages, not only warnings and errors");
  for (CLI::App* command : app.get_subcommands({})) {
    command->add_flag_function("--verbose", verbose, "Also print information messages, not only warnings and errors");
  }
  CLI11_PARSE(app, argc, argv);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& failure) {
    // A command that fails outside its own handling says why and exits, never aborts.
    std::cerr << "mirthbay: " << failure.what() << "\n";
    return 1;
  }
}
