// mirthbay: the game and its tools, one subcommand each.
#include <CLI/CLI.hpp>

#include "app/LevelsCommand.h"

int main(int argc, char** argv) {
  CLI::App app{"Mirthbay, a bubble-shooter puzzle game"};
  app.require_subcommand(0, 1);
  KorrinMirthbay::AddLevelsCommand(app);
  CLI11_PARSE(app, argc, argv);
  return 0;
}
