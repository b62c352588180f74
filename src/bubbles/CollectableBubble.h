#pragma once
// A piece that carries a collectable of its own kind.
#include "bubbles/Bubble.h"

namespace KorrinMirthbay {

class CollectableBubble : public Bubble {
public:
  CollectableBubbleType Type = CollectableBubbleType::Fish;

  void ShowExplosionFx(FxPool& fxPool) override;

  const char* TypeName() const override { return "CollectableBubble"; }
};

}  // namespace KorrinMirthbay
