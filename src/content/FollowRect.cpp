/*
 * Puts the owner at its Target's canvas point, with Depth as z; without a Target it stays where it
 * is.
 */
#include "content/FollowRect.h"

#include "engine/scene/Transform.h"
#include "play/CanvasUtils.h"

namespace KorrinMirthbay::content {

void FollowRect::Follow() {
  if (!Target) return;
  engine::Vector2 p = CanvasUtils::CanvasToWorldPoint(*Target);
  engine::Vector3 now = GetTransform().Position();
  if (now.x != p.x || now.y != p.y) GetTransform().SetPosition({p.x, p.y, Depth});
}

}  // namespace KorrinMirthbay::content
