// Headers of the standard library and of the libraries every part of the game uses, compiled
// once per build tree when MIRTHBAY_PRECOMPILED_HEADERS is on (the cross builds, where parsing
// them again in every file is most of the compile time). The code includes what it uses itself.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>
