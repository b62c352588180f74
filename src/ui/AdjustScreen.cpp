/*
 * Subtracts the safe area's y from the element's anchored y at Start, so 100 with an inset of 34
 * becomes 66; without a RectTransform nothing happens.
 */
#include "ui/AdjustScreen.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace KorrinMirthbay {

void AdjustScreen::Start() {
  auto* rect = Owner().GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::Vector2 p = rect->AnchoredPosition();
  rect->SetAnchoredPosition({p.x, p.y - engine::Engine::Current().SafeArea().y});
}

}  // namespace KorrinMirthbay
