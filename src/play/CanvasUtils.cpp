#include "play/CanvasUtils.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace KorrinMirthbay {

engine::Vector2 CanvasUtils::CanvasToWorldPoint(engine::RectTransform& rect) {
  return CanvasToWorldPoint(rect, engine::Camera::Main());
}

engine::Vector2 CanvasUtils::CanvasToWorldPoint(engine::RectTransform& rect, const engine::Camera* camera) {
  using C = engine::RectTransform::Corner;
  engine::RectTransform::Corners c = rect.GetWorldCorners();
  // Interface corners are screen pixels; the centre is taken there and then mapped to the world.
  engine::Vector3 screen{c[C::BottomLeft].x + (c[C::BottomRight].x - c[C::BottomLeft].x) * 0.5f,
                         c[C::BottomLeft].y + (c[C::TopRight].y - c[C::BottomRight].y) * 0.5f, 0.0f};
  if (!camera) return screen.XY();
  return camera->ScreenToWorldPoint(screen).XY();
}

}  // namespace KorrinMirthbay
