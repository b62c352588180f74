// The fuzz targets run the readers without a running engine: resources load at once.
#include <cstdlib>

#include "engine/Engine.h"

namespace engine {

bool Engine::HasCurrent() { return false; }

Engine& Engine::Current() { std::abort(); }

}  // namespace engine
