/*
 * Picks the explosion effect for blocker and collectable pieces from the pool by Type and passes
 * it to PlaceEffect.
 */
#include "bubbles/BlockerBubble.h"

#include "bubbles/CollectableBubble.h"
#include "bubbles/FxPool.h"

namespace KorrinMirthbay {

void BlockerBubble::ShowExplosionFx(FxPool& fxPool) { PlaceEffect(fxPool.GetBlockerBubbleParticlePool(Type)); }

void CollectableBubble::ShowExplosionFx(FxPool& fxPool) { PlaceEffect(fxPool.GetCollectableBubbleParticlePool(Type)); }

}  // namespace KorrinMirthbay
