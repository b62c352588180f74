#pragma once
// Marks a pool instance with the pool it came from, so whoever holds it can give it back.
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class ObjectPool;

class PooledObject : public engine::Component {
public:
  ObjectPool* Pool = nullptr;
  const char* TypeName() const override { return "PooledObject"; }
};

}  // namespace KorrinMirthbay
