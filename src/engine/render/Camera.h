#pragma once
// Orthographic camera looking down -z at the xy plane. Its transform gives the view centre;
// OrthographicSize is half the view height in world units. Screen points are pixels of the
// engine's screen with the origin at the BOTTOM-left and y up; a screen point's z is the
// distance in front of the camera, as world z minus the camera's z.
#include <memory>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Sprite;

class Camera : public Component {
public:
  Camera();
  explicit Camera(float orthographicSize, bool main = true);
  ~Camera() override;

  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float value) { orthographicSize = value; }
  Color BackgroundColor() const { return background; }
  void SetBackgroundColor(Color value) { background = value; }
  // Shown in the bars beside the play area when the window is wider or taller than the game.
  const std::shared_ptr<const Sprite>& BarsBackdrop() const { return barsBackdrop; }
  void SetBarsBackdrop(std::shared_ptr<const Sprite> sprite) { barsBackdrop = std::move(sprite); }
  // The "main" tag: Camera::Main prefers the first active camera that carries it.
  bool IsMain() const { return mainTag; }
  void SetMain(bool value) { mainTag = value; }

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  // The world rectangle the camera shows.
  Rect ViewRect() const;
  // World units per screen pixel.
  float UnitsPerPixel() const;

  // The first active camera tagged main, else the first active camera, else null.
  static Camera* Main();
  static const std::vector<Camera*>& All();

  const char* TypeName() const override { return "Camera"; }

private:
  float orthographicSize = 5.0f;
  Color background = Color::FromRgba8(25, 30, 48);
  bool mainTag = true;
  std::shared_ptr<const Sprite> barsBackdrop;
  std::size_t registryIndex = 0;
};

}  // namespace engine
