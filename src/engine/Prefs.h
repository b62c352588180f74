#pragma once
// The process-wide key-value store the game reads and writes its progress through, like a
// platform's player preferences. The application installs the real store at start; until
// then (and in tests that do not install one) a memory store answers.
#include "engine/KeyValueStore.h"

namespace engine {

class Prefs {
public:
  static KeyValueStore& Store();
  // Installs a store that the caller keeps alive; nullptr goes back to a fresh memory store.
  static void SetStore(KeyValueStore* store);
};

}  // namespace engine
