#pragma once
// The process-wide key-value store the game reads and writes its progress through, like a
// platform's player preferences. The application installs the real store at start; until
// then (and in tests that do not install one) a memory store answers.
#include "engine/store/KeyValueStore.h"

namespace engine {

class Prefs {
public:
  // Keeps a store installed for as long as it lives and then puts back the store that was
  // there before, so a store can never outlive its installation.
  class [[nodiscard]] Installation {
  public:
    explicit Installation(KeyValueStore& store);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

  private:
    KeyValueStore* previous;
    KeyValueStore* installed;
  };

  static KeyValueStore& Store();
  // Installs a store that the caller keeps alive until the returned guard ends.
  static Installation Install(KeyValueStore& store) { return Installation(store); }
};

}  // namespace engine
