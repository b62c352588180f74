/*
 * Keeps one list of the live cameras and converts points between screen pixels and world units.
 * The constructors add a camera to the list and the destructor takes it out, so Main walks it in
 * creation order. The two point conversions undo each other: both scale by UnitsPerPixel, one
 * factor for both axes, and read the transform and the engine's screen size afresh at each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
  // Built on first use, so a camera made during static initialisation finds the list ready.
  static std::vector<Camera*> all;
  return all;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::Camera(float size, bool main) : Camera() {
  orthographicSize = size;
  mainTag = main;
}

Camera::~Camera() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Camera*>& Camera::All() { return Registry(); }

Camera* Camera::Main() {
  Camera* fallback = nullptr;
  for (Camera* c : Registry()) {
    if (!c->IsActiveAndEnabled() || c->Owner().IsDestroyed()) continue;
    if (c->mainTag) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

int Camera::PixelWidth() const { return Engine::HasCurrent() ? Engine::Current().ScreenWidth() : 0; }
int Camera::PixelHeight() const { return Engine::HasCurrent() ? Engine::Current().ScreenHeight() : 0; }

float Camera::Aspect() const {
  const int h = PixelHeight();
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

// A size of 5 on a screen 1000 pixels high gives 0.01 units a pixel. Without an engine the height
// is 0 and is taken as 1, which keeps the division defined.
float Camera::UnitsPerPixel() const { return 2.0f * orthographicSize / static_cast<float>(std::max(PixelHeight(), 1)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 eye = GetTransform().Position();
  const float upp = UnitsPerPixel();
  return {eye.x + (screen.x - 0.5f * static_cast<float>(PixelWidth())) * upp,
          eye.y + (screen.y - 0.5f * static_cast<float>(PixelHeight())) * upp, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 eye = GetTransform().Position();
  const float upp = UnitsPerPixel();
  return {(world.x - eye.x) / upp + 0.5f * static_cast<float>(PixelWidth()),
          (world.y - eye.y) / upp + 0.5f * static_cast<float>(PixelHeight()), world.z - eye.z};
}

Rect Camera::ViewRect() const {
  const Vector3 eye = GetTransform().Position();
  const float halfH = orthographicSize;
  const float halfW = halfH * Aspect();
  return {eye.x - halfW, eye.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

}  // namespace engine
