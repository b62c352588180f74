/*
 * Hands out the installed store or, without one, a memory store made on first use;
 * SetStore(nullptr) replaces that memory store, so its values are gone.
 */
#include "engine/Prefs.h"

#include <memory>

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

void Prefs::SetStore(KeyValueStore* store) {
  current = store;
  if (!store) fallback = std::make_unique<MemoryStore>();
}

}  // namespace engine
