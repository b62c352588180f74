#include "play/TopBound.h"

#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "level/Bubble.h"
#include "logic/GameLogic.h"
#include "play/GameScreen.h"

namespace KorrinMirthbay {

void TopBound::OnTriggerEnter2D(engine::Collider2D& other) {
  auto* bubble = other.Owner().GetComponent<Bubble>();
  // Only a shot still in flight is caught: one that already touched a piece has been handled.
  if (!bubble || bubble->CollidingWithAnotherBubble || !bubble->IsShooting() || !gameScreen || !gameScreen->GameLogic)
    return;
  engine::Log::Warning("TopBound.OnTriggerEnter2D: a shot reached the top without touching a bubble");
  gameScreen->GameLogic->HandleTopRowMatches(*bubble);
}

}  // namespace KorrinMirthbay
