#pragma once
// The directory of piece pools of the play screen, indexed by piece kind.
#include <vector>

#include "core/BubbleTypes.h"
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class ObjectPool;

class BubblePool : public engine::Component {
public:
  // Indexed by ColorBubbleType - 1 (Blue at 0).
  std::vector<ObjectPool*> ColorBubblePools;
  std::vector<ObjectPool*> BoosterBubblePools;
  std::vector<ObjectPool*> BlockerBubblePools;
  std::vector<ObjectPool*> CollectableBubblePools;
  // Indexed by CoverType; entry 0 is never asked for.
  std::vector<ObjectPool*> CoverPools;
  // Indexed by PurchasableBoosterBubbleType; null for a kind that shoots no piece (super aim).
  std::vector<ObjectPool*> PurchasableBoosterBubblePools;
  ObjectPool* EnergyBubblePool = nullptr;
  ObjectPool* LeafPool = nullptr;
  // Indexed by ColorBubbleType - 1.
  std::vector<ObjectPool*> ZeriZediBubblePools;

  // An index outside a list throws std::out_of_range naming the list and the index.
  ObjectPool* GetColorBubblePool(ColorBubbleType type) const;
  ObjectPool* GetZeriZediBubblePool(ColorBubbleType type) const;
  ObjectPool* GetBoosterBubblePool(BoosterBubbleType type) const;
  ObjectPool* GetBlockerBubblePool(BlockerBubbleType type) const;
  ObjectPool* GetCollectableBubblePool(CollectableBubbleType type) const;
  ObjectPool* GetCoverPool(CoverType type) const;
  ObjectPool* GetPurchasableBoosterBubblePool(std::int32_t index) const;
  // The same lookups by the raw digit of a tile code, so that a digit naming no member fails
  // with the index error instead of a cast to an invalid enumerator.
  ObjectPool* GetColorBubblePool(std::int32_t typeValue) const;
  ObjectPool* GetZeriZediBubblePool(std::int32_t typeValue) const;
  ObjectPool* GetBoosterBubblePool(std::int32_t typeValue) const;
  ObjectPool* GetBlockerBubblePool(std::int32_t typeValue) const;
  ObjectPool* GetCollectableBubblePool(std::int32_t typeValue) const;
  ObjectPool* GetCoverPool(std::int32_t typeValue) const;

  // Every pool of the directory.
  std::vector<ObjectPool*> AllPools() const;

  const char* TypeName() const override { return "BubblePool"; }
};

}  // namespace KorrinMirthbay
