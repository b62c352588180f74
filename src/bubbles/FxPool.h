#pragma once
// The directory of particle-effect pools of the play screen, indexed by piece kind.
#include <vector>

#include "core/BubbleTypes.h"
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class ObjectPool;

class FxPool : public engine::Component {
public:
  // Indexed by ColorBubbleType - 1 (Blue at 0).
  std::vector<ObjectPool*> ColorBubbleParticlePools;
  std::vector<ObjectPool*> BlockerBubbleParticlePools;
  std::vector<ObjectPool*> BoosterBubbleParticlePools;
  std::vector<ObjectPool*> CollectableBubbleParticlePools;
  // Indexed by CoverType; entry 0 is never asked for.
  std::vector<ObjectPool*> CoverParticlePools;
  ObjectPool* LeafParticlePool = nullptr;
  // The energy bubble's (and the bought boosters') explosion.
  ObjectPool* EnergyBubblePool = nullptr;

  // An index outside a list throws std::out_of_range naming the list and the index.
  ObjectPool* GetColorBubbleParticlePool(ColorBubbleType type) const;
  ObjectPool* GetBlockerBubbleParticlePool(BlockerBubbleType type) const;
  ObjectPool* GetBoosterBubbleParticlePool(BoosterBubbleType type) const;
  ObjectPool* GetCollectableBubbleParticlePool(CollectableBubbleType type) const;
  ObjectPool* GetCoverParticlePool(CoverType type) const;

  // Every pool of the directory, for filling and recalling them all.
  std::vector<ObjectPool*> AllPools() const;

  const char* TypeName() const override { return "FxPool"; }
};

}  // namespace KorrinMirthbay
