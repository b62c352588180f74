/*
 * Runs a popup from start to removal: Awake notes whether there is an active animator, and Close
 * reads that to destroy the object at once or only after the closing animation.
 */
#include "ui/Popup.h"

#include "core/PieceAnimation.h"
#include "engine/scene/GameObject.h"
#include "ui/BaseScreen.h"

namespace KorrinMirthbay {

void Popup::Awake() { hasAnimator = PieceAnimation::HasActiveAnimatorInChildren(Owner()); }

void Popup::Start() { OnOpen.Invoke(); }

void Popup::Close() {
  OnClose.Invoke();
  if (ParentScreen) ParentScreen->ClosePopup();
  if (!hasAnimator) {
    engine::GameObject::Destroy(&Owner());
    return;
  }
  PieceAnimation::SetTrigger(&Owner(), "Close");
  Invoke([this] { engine::GameObject::Destroy(&Owner()); }, kCloseAnimationSeconds);
}

}  // namespace KorrinMirthbay
