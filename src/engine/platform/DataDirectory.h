#pragma once
// Where the player's save and logs live: $XDG_DATA_HOME/mirthbay, else ~/.local/share/mirthbay.
#include <string>

namespace engine {

// The folder is created if missing; a failure is logged and the path is still returned,
// so that opening the save reports the problem and the game goes on without it.
std::string DefaultDataDirectory();

}  // namespace engine
