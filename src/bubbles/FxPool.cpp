/*
 * Picks the pool of particle effects for a piece or cover type, with one list per kind and
 * PoolLookup checking the position. Each list must follow the order of its type's values, or a
 * piece bursts with another's effect.
 */
#include "bubbles/FxPool.h"

#include "bubbles/PoolLookup.h"

namespace KorrinMirthbay {

ObjectPool* FxPool::GetColorBubbleParticlePool(ColorBubbleType type) const {
  // Colour values start at 1, so value 1 reads entry 0; the other lists use the value unshifted.
  return PoolLookup::At(ColorBubbleParticlePools, ToInt(type) - 1, "ColorBubbleParticlePools");
}

ObjectPool* FxPool::GetBlockerBubbleParticlePool(BlockerBubbleType type) const {
  return PoolLookup::At(BlockerBubbleParticlePools, ToInt(type), "BlockerBubbleParticlePools");
}

ObjectPool* FxPool::GetBoosterBubbleParticlePool(BoosterBubbleType type) const {
  return PoolLookup::At(BoosterBubbleParticlePools, ToInt(type), "BoosterBubbleParticlePools");
}

ObjectPool* FxPool::GetCollectableBubbleParticlePool(CollectableBubbleType type) const {
  return PoolLookup::At(CollectableBubbleParticlePools, ToInt(type), "CollectableBubbleParticlePools");
}

ObjectPool* FxPool::GetCoverParticlePool(CoverType type) const {
  return PoolLookup::At(CoverParticlePools, ToInt(type), "CoverParticlePools");
}

// Unfilled entries are left out, so the result's positions do not match those in the lists and
// cannot serve as type values.
std::vector<ObjectPool*> FxPool::AllPools() const {
  std::vector<ObjectPool*> all;
  for (const auto* list : {&ColorBubbleParticlePools, &BlockerBubbleParticlePools, &BoosterBubbleParticlePools,
                           &CollectableBubbleParticlePools, &CoverParticlePools}) {
    for (ObjectPool* pool : *list) {
      if (pool) all.push_back(pool);
    }
  }
  if (LeafParticlePool) all.push_back(LeafParticlePool);
  if (EnergyBubblePool) all.push_back(EnergyBubblePool);
  return all;
}

}  // namespace KorrinMirthbay
