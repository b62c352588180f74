#include "engine/store/Prefs.h"

#include <memory>

#include "engine/platform/Log.h"

namespace engine {

namespace {
KeyValueStore* current = nullptr;
std::unique_ptr<MemoryStore> fallback;
}  // namespace

KeyValueStore& Prefs::Store() {
  if (current) return *current;
  if (!fallback) fallback = std::make_unique<MemoryStore>();
  return *fallback;
}

Prefs::Installation::Installation(KeyValueStore& store) : previous(current), installed(&store) { current = &store; }

Prefs::Installation::~Installation() {
  // Guards end in the reverse order of their installs; anything else would leave a freed store in place.
  if (current != installed) Log::Error("A store was uninstalled out of order; the previous store is restored anyway");
  current = previous;
  // Nothing a scope wrote to the fallback store may leak into the next one.
  if (!current) fallback.reset();
}

}  // namespace engine
