// mirthbay: the game and its tools, one subcommand each.
#include <CLI/CLI.hpp>

#include "app/BotCommand.h"
#include "app/LevelsCommand.h"
#include "app/PlayCommand.h"
#include "app/SimCommand.h"
#include "app/StoreCommand.h"

int main(int argc, char** argv) {
  CLI::App app{"Mirthbay, a bubble-shooter puzzle game"};
  app.require_subcommand(0, 1);
  KorrinMirthbay::AddPlayCommand(app);
  KorrinMirthbay::AddScriptCommand(app);
  KorrinMirthbay::AddLevelsCommand(app);
  KorrinMirthbay::AddSimCommand(app);
  KorrinMirthbay::AddStoreCommand(app);
  KorrinMirthbay::AddBotCommand(app);
  CLI11_PARSE(app, argc, argv);
  return 0;
}
