/*
 * Derives one scale factor from the current screen size and builds everything else on it.
 * ScaleFactorFor is the pure calculation; the sizes, the point conversions and ApplyToTransform
 * reach it through ScaleFactor. The screen is read again on each call, so after a resize only the
 * Transform is out of date, until ApplyToTransform runs.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::ScaleFactorFor(Vector2 reference, ScreenMatchMode mode, float match, Vector2 screen) {
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  float sx = screen.x / reference.x;
  float sy = screen.y / reference.y;
  switch (mode) {
    // With a 1080 x 1920 reference on a 1080 x 2400 screen the ratios are 1 and 1.25: Expand takes
    // 1, Shrink 1.25.
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // A blend in log space, so that halving one axis and doubling the other cancel out.
  float t = math::Clamp01(match);
  return std::exp2(math::Lerp(std::log2(sx), std::log2(sy), t));
}

Vector2 Canvas::ScreenSize() const {
  // With no engine the reference stands in for the screen, so the scale is 1.
  if (!Engine::HasCurrent()) return ReferenceResolution;
  const Engine& engine = Engine::Current();
  return {static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())};
}

float Canvas::ScaleFactor() const {
  return ScaleFactorFor(ReferenceResolution, MatchMode, MatchWidthOrHeight, ScreenSize());
}

Vector2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

Rect Canvas::LocalRect() const {
  Vector2 size = Size();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / ScaleFactor(); }

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * ScaleFactor(); }

void Canvas::ApplyToTransform() {
  Transform& t = GetTransform();
  Vector2 screen = ScreenSize();
  float s = ScaleFactor();
  Vector3 position{screen.x * 0.5f, screen.y * 0.5f, t.LocalPosition().z};
  // Each setter runs only on a difference, so a Transform already in place is left alone.
  if (!(t.LocalPosition() == position)) t.SetLocalPosition(position);
  Vector3 scale{s, s, 1.0f};
  if (!(t.LocalScale() == scale)) t.SetLocalScale(scale);
  if (t.LocalRotation() != 0.0f) t.SetLocalRotation(0.0f);
}

void Canvas::OnEnable() {
  ApplyToTransform();
  if (auto* ui = Engine::Current().GetSystem<UISystem>()) ui->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = Engine::Current().GetSystem<UISystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace engine
