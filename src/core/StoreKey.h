#pragma once
// A key of the persistent store bound to the one kind it holds, so no caller reads a key as a
// kind other than the one written. Reads and writes go straight to the store (no cache).
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"

namespace KorrinMirthbay {

template <typename T>
class StoreKey {
  static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                "the store holds 32-bit integers, floats and strings");

public:
  explicit StoreKey(std::string keyName) : name(std::move(keyName)) {}

  const std::string& Name() const { return name; }

  bool Exists(const engine::KeyValueStore& store = engine::Prefs::Store()) const { return store.HasKey(name); }

  // The stored value, or the kind's default (0, 0.0, "") when absent.
  T Get(const engine::KeyValueStore& store = engine::Prefs::Store()) const {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      return store.GetInt(name);
    } else if constexpr (std::is_same_v<T, float>) {
      return store.GetFloat(name);
    } else {
      return store.GetString(name);
    }
  }

  void Set(const T& value, engine::KeyValueStore& store = engine::Prefs::Store()) const {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      store.SetInt(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
      store.SetFloat(name, value);
    } else {
      store.SetString(name, value);
    }
  }

  // Creates the key with its starting value unless it exists already.
  void EnsureExists(const T& startingValue, engine::KeyValueStore& store = engine::Prefs::Store()) const {
    if (!store.HasKey(name)) Set(startingValue, store);
  }

  void Delete(engine::KeyValueStore& store = engine::Prefs::Store()) const { store.DeleteKey(name); }

private:
  std::string name;
};

using IntKey = StoreKey<std::int32_t>;
using FloatKey = StoreKey<float>;
using StringKey = StoreKey<std::string>;

}  // namespace KorrinMirthbay
