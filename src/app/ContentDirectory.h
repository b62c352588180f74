#pragma once
// Where the shipped content (level texts, configuration) is read from.
#include <string>

namespace KorrinMirthbay {

// MIRTHBAY_DATA_DIR when set, else ./data, else the source tree the binary was built from.
std::string FindContentDirectory();

}  // namespace KorrinMirthbay
