/*
 * Finds the pool for a type by turning the type's value into a list position, which PoolLookup
 * checks. The overloads taking an enumerator only convert it and call the integer overload, so the
 * offset of each list is settled in one place and a change there serves both callers.
 */
#include "bubbles/BubblePool.h"

#include "bubbles/PoolLookup.h"

namespace KorrinMirthbay {

ObjectPool* BubblePool::GetColorBubblePool(ColorBubbleType type) const { return GetColorBubblePool(ToInt(type)); }
ObjectPool* BubblePool::GetZeriZediBubblePool(ColorBubbleType type) const { return GetZeriZediBubblePool(ToInt(type)); }
ObjectPool* BubblePool::GetBoosterBubblePool(BoosterBubbleType type) const { return GetBoosterBubblePool(ToInt(type)); }
ObjectPool* BubblePool::GetBlockerBubblePool(BlockerBubbleType type) const { return GetBlockerBubblePool(ToInt(type)); }
ObjectPool* BubblePool::GetCollectableBubblePool(CollectableBubbleType type) const {
  return GetCollectableBubblePool(ToInt(type));
}
ObjectPool* BubblePool::GetCoverPool(CoverType type) const { return GetCoverPool(ToInt(type)); }

// Colour values start at 1 and the list at 0: value 1 reads entry 0, while value 0 becomes -1 and
// is rejected as out of range.
ObjectPool* BubblePool::GetColorBubblePool(std::int32_t typeValue) const {
  return PoolLookup::At(ColorBubblePools, typeValue - 1, "ColorBubblePools");
}
ObjectPool* BubblePool::GetZeriZediBubblePool(std::int32_t typeValue) const {
  return PoolLookup::At(ZeriZediBubblePools, typeValue - 1, "ZeriZediBubblePools");
}
// Unlike the two colour lists, this one is indexed by the value itself, so value 0 reads entry 0.
ObjectPool* BubblePool::GetBoosterBubblePool(std::int32_t typeValue) const {
  return PoolLookup::At(BoosterBubblePools, typeValue, "BoosterBubblePools");
}
ObjectPool* BubblePool::GetBlockerBubblePool(std::int32_t typeValue) const {
  return PoolLookup::At(BlockerBubblePools, typeValue, "BlockerBubblePools");
}
ObjectPool* BubblePool::GetCollectableBubblePool(std::int32_t typeValue) const {
  return PoolLookup::At(CollectableBubblePools, typeValue, "CollectableBubblePools");
}
ObjectPool* BubblePool::GetCoverPool(std::int32_t typeValue) const {
  // Entry 0 stands for "no cover" and holds no pool.
  return PoolLookup::At(CoverPools, typeValue, "CoverPools");
}
ObjectPool* BubblePool::GetPurchasableBoosterBubblePool(std::int32_t index) const {
  return PoolLookup::At(PurchasableBoosterBubblePools, index, "PurchasableBoosterBubblePools");
}

// Null entries are skipped, so callers can use each result without a test. Duplicates are not
// removed: a pool entered in two lists comes back twice.
std::vector<ObjectPool*> BubblePool::AllPools() const {
  std::vector<ObjectPool*> all;
  for (const auto* list : {&ColorBubblePools, &BoosterBubblePools, &BlockerBubblePools, &CollectableBubblePools,
                           &CoverPools, &PurchasableBoosterBubblePools, &ZeriZediBubblePools}) {
    for (ObjectPool* pool : *list) {
      if (pool) all.push_back(pool);
    }
  }
  if (EnergyBubblePool) all.push_back(EnergyBubblePool);
  if (LeafPool) all.push_back(LeafPool);
  return all;
}

}  // namespace KorrinMirthbay
