#pragma once
// Where tests find the clone's data, their own sources and the game binary. The paths are read
// when the program runs, not compiled in, so every test object is the same in any clone.
#include <string>

namespace KorrinMirthbay::testpaths {

// data/ of the clone (MIRTHBAY_TEST_DATA_DIR).
const std::string& DataDirectory();
// tests/ of the clone (MIRTHBAY_TEST_SOURCE_DIR).
const std::string& SourceDirectory();
// The mirthbay program under test, or the script that runs it under an emulator (MIRTHBAY_BINARY).
const std::string& GameBinary();

}  // namespace KorrinMirthbay::testpaths
