/*
 * Draws a sprite or a solid colour over an element's rectangle by choosing, in Draw, between a
 * plain quad, a nine-slice, a linear cut and a radial mask. The paths end in DrawQuad, which does
 * the placement and clipping. Linear fills trim the source and the destination together, while
 * radial fills paint a masked copy of the sprite that is kept between frames and repainted when
 * its inputs change. Local y goes up but texture rows go down, so vertical source coordinates are
 * reversed throughout.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Size of the mask used for a radial fill without a sprite.
constexpr int kSolidMaskSize = 128;
// A radial mask is remade when the fill moved by more than this.
constexpr float kRadialStep = 1.0f / 720.0f;

// Unit vector from the centre towards the sweep's start, with y up.
Vector2 StartDirection(Image::FillOrigin origin) {
  switch (origin) {
    case Image::FillOrigin::Left: return {-1.0f, 0.0f};
    case Image::FillOrigin::Right: return {1.0f, 0.0f};
    case Image::FillOrigin::Top: return {0.0f, 1.0f};
    case Image::FillOrigin::Bottom: break;
  }
  return {0.0f, -1.0f};
}
}  // namespace

Image::Image(SpritePtr value, Color tint) : sprite(std::move(value)) { SetColor(tint); }

void Image::SetSprite(SpritePtr value) { sprite = std::move(value); }

// NaN, as from 0/0 on an empty bar, is replaced first because it compares false with both limits
// and could pass through a clamp.
void Image::SetFillAmount(float value) { fillAmount = math::Clamp01(std::isnan(value) ? 0.0f : value); }

Vector2 Image::NativeSize() const {
  if (!sprite) return {};
  RectInt r = sprite->Region();
  return {static_cast<float>(r.width), static_cast<float>(r.height)};
}

void Image::SetNativeSize() {
  if (sprite) GetRectTransform().SetSize(NativeSize());
}

Rect Image::FittedRect(const Rect& rect) const {
  Vector2 native = NativeSize();
  // Empty sizes return early, which also keeps the ratios below from dividing by zero.
  if (!PreserveAspect || native.x <= 0.0f || native.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
    return rect;
  }
  float spriteRatio = native.x / native.y;
  float rectRatio = rect.width / rect.height;
  Rect fitted = rect;
  // A sprite relatively wider than the rectangle keeps the full width: 200x100 in a 100x100
  // rectangle gives height 50, moved up by 25 to stay centred.
  if (spriteRatio > rectRatio) {
    fitted.height = rect.width / spriteRatio;
    fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
  } else {
    fitted.width = rect.height * spriteRatio;
    fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
  }
  return fitted;
}

void Image::Draw(RenderBackend& backend, const UIPlacement& placement) {
  Color tint = GetColor();
  if (tint.a <= 0.0f) return;
  const Rect& rect = placement.rect;
  switch (ImageType) {
    case Type::Simple: DrawSimple(backend, placement, FittedRect(rect), tint); return;
    // A nine-slice gets the whole rectangle, so PreserveAspect has no effect on it.
    case Type::Sliced: DrawSliced(backend, placement, rect, tint); return;
    case Type::Filled:
      if (fillAmount <= 0.0f) return;
      if (Method == FillMethod::Radial360) {
        DrawRadialFill(backend, placement, FittedRect(rect), tint);
      } else {
        DrawLinearFill(backend, placement, FittedRect(rect), tint);
      }
      return;
  }
}

void Image::DrawSimple(RenderBackend& backend, const UIPlacement& placement, const Rect& rect, Color tint) {
  if (sprite) {
    DrawQuad(backend, placement, sprite->GetTexture().get(), sprite->Region(), rect, tint);
  } else {
    DrawQuad(backend, placement, nullptr, {}, rect, tint);
  }
}

void Image::DrawLinearFill(RenderBackend& backend, const UIPlacement& placement, const Rect& rect, Color tint) {
  bool horizontal = Method == FillMethod::Horizontal;
  // Only Right or Top, on the matching axis, fills from the far end; any other origin counts as
  // the near end.
  bool fromEnd = horizontal ? Origin == FillOrigin::Right : Origin == FillOrigin::Top;
  RectInt source = sprite ? sprite->Region() : RectInt{};
  float shown = fillAmount;
  if (sprite) {
    // Whole texels, and the destination shrunk to match, so the picture is cut, not squeezed.
    int full = horizontal ? source.width : source.height;
    int texels = static_cast<int>(std::lround(full * fillAmount));
    if (texels <= 0) return;
    // A width of 10 texels at fill 0.33 shows 3 texels, so the destination shrinks to 0.3 rather
    // than 0.33. An empty region has already returned with zero texels, so full is not zero here.
    shown = static_cast<float>(texels) / static_cast<float>(full);
    if (horizontal) {
      // Filling from the right keeps the region's last columns, so the start moves along by the
      // part cut off.
      if (fromEnd) source.x += source.width - texels;
      source.width = texels;
    } else {
      // Texture rows go down: the bottom of the picture is the end of the region.
      if (!fromEnd) source.y += source.height - texels;
      source.height = texels;
    }
  }
  Rect dest = rect;
  if (horizontal) {
    dest.width = rect.width * shown;
    if (fromEnd) dest.x = rect.XMax() - dest.width;
  } else {
    dest.height = rect.height * shown;
    if (fromEnd) dest.y = rect.YMax() - dest.height;
  }
  DrawQuad(backend, placement, sprite ? sprite->GetTexture().get() : nullptr, source, dest, tint);
}

void Image::DrawRadialFill(RenderBackend& backend, const UIPlacement& placement, const Rect& rect, Color tint) {
  // A full circle hides nothing, so the sprite is drawn directly without building a mask.
  if (fillAmount >= 1.0f) {
    DrawSimple(backend, placement, rect, tint);
    return;
  }
  UpdateRadialMask();
  if (!radialMask) return;
  DrawQuad(backend, placement, radialMask.get(), {0, 0, radialMask->Width(), radialMask->Height()}, rect, tint);
}

void Image::UpdateRadialMask() {
  // The comparison is with the fill last painted, not the last one requested, so small steps add
  // up. After painting at 0.5, a fill of 0.501 keeps the mask and 0.502 repaints it.
  bool same = radialMask && radialMaskSprite == sprite.get() && radialMaskOrigin == Origin &&
              radialMaskClockwise == FillClockwise && std::fabs(radialMaskFill - fillAmount) < kRadialStep;
  if (same) return;
  RectInt region = sprite ? sprite->Region() : RectInt{0, 0, kSolidMaskSize, kSolidMaskSize};
  if (region.width <= 0 || region.height <= 0) return;
  // A mask of the right size is reused and only its pixels are overwritten.
  if (!radialMask || radialMask->Width() != region.width || radialMask->Height() != region.height) {
    radialMask = std::make_unique<Texture>(region.width, region.height);
  }
  const Texture* source = sprite ? sprite->GetTexture().get() : nullptr;
  // The sprite's pixels read once (an atlas page may be held packed, slow to read pixel by pixel).
  std::vector<Rgba8> from;
  // The copy counts only when it covers the whole region, because the loop indexes it by region
  // width; otherwise pixels are read one at a time.
  const bool copied = source && source->CopyRegion(region, from) == region;
  Vector2 start = StartDirection(Origin);
  float limit = fillAmount * 2.0f * math::kPi;
  float cx = region.width * 0.5f, cy = region.height * 0.5f;
  Rgba8* out = radialMask->Pixels();
  for (int y = 0; y < region.height; ++y) {
    for (int x = 0; x < region.width; ++x) {
      // Measured from the region's centre to the pixel's centre, with y turned to point up.
      Vector2 v{x + 0.5f - cx, cy - (y + 0.5f)};
      // Counter-clockwise angle from the start direction, turned round for a clockwise sweep.
      float angle = std::atan2(start.x * v.y - start.y * v.x, Vector2::Dot(start, v));
      // atan2 gives -pi to pi, so negative angles are wrapped to measure the sweep from 0 to 2 pi.
      // With origin Top and a clockwise fill, a pixel straight to the right has -pi/2, turned to
      // pi/2, which is the limit at fill 0.25.
      if (FillClockwise) angle = -angle;
      if (angle < 0.0f) angle += 2.0f * math::kPi;
      Rgba8 pixel = copied   ? from[static_cast<std::size_t>(y) * region.width + x]
                    : source ? source->GetPixel(region.x + x, region.y + y)
                             : Rgba8{255, 255, 255, 255};
      // Only the alpha is cleared. The tint is applied when drawing, so a colour change does not
      // need a new mask.
      if (angle > limit) pixel.a = 0;
      out[y * region.width + x] = pixel;
    }
  }
  radialMask->MarkChanged();
  // These record what the mask was painted from, for the comparison at the top of the next call.
  radialMaskSprite = sprite.get();
  radialMaskFill = fillAmount;
  radialMaskOrigin = Origin;
  radialMaskClockwise = FillClockwise;
}

void Image::DrawSliced(RenderBackend& backend, const UIPlacement& placement, const Rect& rect, Color tint) {
  if (!sprite) {
    DrawQuad(backend, placement, nullptr, {}, rect, tint);
    return;
  }
  RectInt region = sprite->Region();
  // Border widths in texels, and in canvas units shrunk when the rectangle is too small.
  int tl = std::clamp(static_cast<int>(BorderLeft), 0, region.width);
  // The right border gets at most what the left one leaves: in a region 20 wide, borders 15 and 10
  // become 15 and 5, so the middle is never negative.
  int tr = std::clamp(static_cast<int>(BorderRight), 0, region.width - tl);
  int tb = std::clamp(static_cast<int>(BorderBottom), 0, region.height);
  int tt = std::clamp(static_cast<int>(BorderTop), 0, region.height - tb);
  float l = tl * BorderScale, r = tr * BorderScale, b = tb * BorderScale, t = tt * BorderScale;
  if (l + r > rect.width && l + r > 0.0f) {
    // Both sides shrink by one factor to keep their proportion: two borders of 20 in a width of 30
    // become 15 each, leaving no middle.
    float k = rect.width / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > rect.height && b + t > 0.0f) {
    float k = rect.height / (b + t);
    b *= k;
    t *= k;
  }
  float xs[4] = {rect.x, rect.x + l, rect.XMax() - r, rect.XMax()};
  float ys[4] = {rect.y, rect.y + b, rect.YMax() - t, rect.YMax()};
  // The slices meet on whole screen pixels: a renderer that rounds each slice's place and size
  // on its own would otherwise leave a seam where two roundings disagree.
  if (placement.b == 0.0f && placement.c == 0.0f && placement.a != 0.0f && placement.d != 0.0f) {
    // Each edge goes to screen space, is rounded and comes back: with a = 1.5 and tx = 0, x = 5
    // lands on 7.5, rounds to 8 and returns as 5.333. This needs an unrotated placement, where
    // each axis depends on its own scale alone, and non-zero scales to divide by.
    for (float& x : xs) x = (std::floor(placement.a * x + placement.tx + 0.5f) - placement.tx) / placement.a;
    for (float& y : ys) y = (std::floor(placement.d * y + placement.ty + 0.5f) - placement.ty) / placement.d;
  }
  const int sx[4] = {region.x, region.x + tl, region.x + region.width - tr, region.x + region.width};
  // Texture rows go down, so the bottom band is the last rows of the region.
  const int sy[4] = {region.y + region.height, region.y + region.height - tb, region.y + tt, region.y};
  const Texture* texture = sprite->GetTexture().get();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      RectInt source{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
      // A border of zero leaves its band without texels; with no borders at all only the centre
      // slice is drawn.
      if (source.width <= 0 || source.height <= 0) continue;
      Rect local{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      DrawQuad(backend, placement, texture, source, local, tint);
    }
  }
}

}  // namespace engine
