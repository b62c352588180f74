#pragma once
// Gives a pooled object back to the pool it came from, under that pool again: covers travel
// as children of their bubbles and must not stay behind in a bubble's child list.
namespace engine {
class GameObject;
}

namespace KorrinMirthbay {

class PoolReturn {
public:
  PoolReturn() = delete;
  // Nothing for an object that belongs to no pool.
  static void ReturnToOwnPool(engine::GameObject* object);
};

}  // namespace KorrinMirthbay
