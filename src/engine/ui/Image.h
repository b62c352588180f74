#pragma once
// An interface picture: a sprite (or, without one, a solid rectangle of the colour) drawn
// over the element's rectangle, tinted by the colour with alpha. It can be filled in part
// (progress bars, the energy orb), keep the sprite's aspect ratio, or be drawn as a nine-
// slice so that rounded panels stretch without distorting their corners.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left or Right; vertical: Bottom or Top; radial: where the sweep starts.
  enum class FillOrigin { Left, Right, Bottom, Top };

  Image() = default;
  explicit Image(SpritePtr sprite, Color color = Color::White());

  const SpritePtr& GetSprite() const { return sprite; }
  void SetSprite(SpritePtr value);

  Type ImageType = Type::Simple;
  FillMethod Method = FillMethod::Horizontal;
  FillOrigin Origin = FillOrigin::Left;
  // Direction of a radial fill.
  bool FillClockwise = true;
  // Fit the sprite inside the rectangle keeping its width-to-height ratio (Simple, Filled).
  bool PreserveAspect = false;
  // Nine-slice borders in sprite pixels: left, bottom, right, top.
  float BorderLeft = 0.0f, BorderBottom = 0.0f, BorderRight = 0.0f, BorderTop = 0.0f;
  void SetBorder(float all) { BorderLeft = BorderBottom = BorderRight = BorderTop = all; }
  // Canvas units per sprite pixel for the borders of a nine-slice.
  float BorderScale = 1.0f;

  // Part of the image shown with Type::Filled, clamped to 0..1.
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value);

  // The sprite's own size in pixels (0 without a sprite).
  Vector2 NativeSize() const;
  void SetNativeSize();

  void Draw(RenderBackend& backend, const UIPlacement& placement) override;
  const char* TypeName() const override { return "Image"; }

private:
  Rect FittedRect(const Rect& rect) const;
  void DrawSimple(RenderBackend& backend, const UIPlacement& placement, const Rect& rect, Color tint);
  void DrawSliced(RenderBackend& backend, const UIPlacement& placement, const Rect& rect, Color tint);
  void DrawLinearFill(RenderBackend& backend, const UIPlacement& placement, const Rect& rect, Color tint);
  void DrawRadialFill(RenderBackend& backend, const UIPlacement& placement, const Rect& rect, Color tint);
  void UpdateRadialMask();

  SpritePtr sprite;
  float fillAmount = 1.0f;
  // The radial fill is a masked copy of the sprite, remade only when the fill changes.
  std::unique_ptr<Texture> radialMask;
  float radialMaskFill = -1.0f;
  const Sprite* radialMaskSprite = nullptr;
  FillOrigin radialMaskOrigin = FillOrigin::Bottom;
  bool radialMaskClockwise = true;
};

}  // namespace engine
