#pragma once
// Where the shipped content (level texts, configuration) is read from.
#include <string>

namespace KorrinMirthbay {

// MIRTHBAY_DATA_DIR when set, else ./data, else share/mirthbay of the prefix the binary is
// installed in (found from the binary's own location), else the source tree it was built from.
std::string FindContentDirectory();

}  // namespace KorrinMirthbay
