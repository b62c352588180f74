#pragma once
// Bounds-checked lookup in a pool list: a tile code or kind without a pool is a content error
// that ends the current operation with a message naming the list and the index.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace KorrinMirthbay {

class ObjectPool;

class PoolLookup {
public:
  PoolLookup() = delete;

  static ObjectPool* At(const std::vector<ObjectPool*>& pools, std::int32_t index, const char* listName) {
    if (index < 0 || static_cast<std::size_t>(index) >= pools.size() || !pools[static_cast<std::size_t>(index)]) {
      throw std::out_of_range(std::string(listName) + " has no pool at index " + std::to_string(index));
    }
    return pools[static_cast<std::size_t>(index)];
  }
};

}  // namespace KorrinMirthbay
