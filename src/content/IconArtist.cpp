#include "content/IconArtist.h"

#include "content/Sdf.h"

namespace KorrinMirthbay::content {

namespace {

struct BubbleLook {
  Vector2 centre;  // fractions of the icon
  float radius;    // fraction of the icon
  unsigned light, mid, dark;
};

// Lit from the upper left like the board's bubbles, with a white gloss spot.
void Bubble(PixelPainter& pp, float size, const BubbleLook& look) {
  const Vector2 c{look.centre.x * size, look.centre.y * size};
  const float r = look.radius * size;
  const Vector2 light{c.x - r * 0.35f, c.y - r * 0.4f};
  const Color l = Sdf::Hex(look.light), m = Sdf::Hex(look.mid), d = Sdf::Hex(look.dark);
  pp.Fill([&](Vector2 p) { return Sdf::Circle(p, c, r); },
          [&](Vector2 p, float) {
            const float t = (p - light).Magnitude() / (r * 1.55f);
            return t < 0.5f ? Sdf::Mix(l, m, t / 0.5f) : Sdf::Mix(m, d, std::min(1.0f, (t - 0.5f) / 0.5f));
          });
  const Vector2 h{c.x - r * 0.32f, c.y - r * 0.46f};
  pp.Fill([&](Vector2 p) { return Sdf::Ellipse(Sdf::Rotate(p, h, 35.0f), h, r * 0.34f, r * 0.19f); },
          [](Vector2, float) {
            return Color{1, 1, 1, 0.85f};
          },
          std::max(1.0f, r * 0.06f));
}

}  // namespace

PixelPainter IconArtist::Paint(int size) {
  PixelPainter pp(size, size);
  const float s = static_cast<float>(size);
  const Vector2 centre{s * 0.5f, s * 0.5f};
  const Vector2 half{s * 0.45f, s * 0.45f};
  const float corner = s * 0.2f;
  // The tile: deep water at the bottom, a light sky-blue top.
  pp.Fill([&](Vector2 p) { return Sdf::Box(p, centre, half, corner); },
          [&](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0x7fd3f7), Sdf::Hex(0x0b3d7a), p.y / s); });
  // A thin light rim so the tile reads on dark panels.
  pp.Fill([&](Vector2 p) { return std::fabs(Sdf::Box(p, centre, half, corner)) - s * 0.008f; },
          [](Vector2, float) {
            return Color{1, 1, 1, 0.45f};
          });
  const BubbleLook bubbles[] = {
      {{0.36f, 0.63f}, 0.2f, 0xffabab, 0xea3640, 0x941221},    // red
      {{0.64f, 0.63f}, 0.2f, 0x9fdcff, 0x2f8ee8, 0x153f8f},    // blue
      {{0.5f, 0.36f}, 0.2f, 0xffe0a0, 0xff9320, 0xc05200},     // orange
      {{0.77f, 0.27f}, 0.065f, 0xffffff, 0xd8f1ff, 0x8fc7e8},  // a small rising air bubble
  };
  for (const BubbleLook& b : bubbles) Bubble(pp, s, b);
  return pp;
}

}  // namespace KorrinMirthbay::content
