/*
 * Gives stateless distance and colour functions for drawing shapes pixel by pixel. A shape
 * function takes a sample point and returns how far it lies from the edge, so results can be
 * merged with a minimum or, for a rounded seam, with SmoothUnion, as Heart and Drop do. StarPoints
 * and RegularPoints only produce corners, which Polygon turns into a distance. Coordinates follow
 * texture space with y growing downwards, which decides what up and clockwise mean here.
 */
#pragma once
// Signed distances (pixels, negative inside) of the shapes the procedural art is built from,
// and the colour helpers that shade them.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/platform/Math.h"

namespace KorrinMirthbay::content {

using engine::Color;
using engine::Vector2;

class Sdf {
public:
  Sdf() = delete;

  static float Circle(Vector2 p, Vector2 c, float r) { return (p - c).Magnitude() - r; }
  static float Ellipse(Vector2 p, Vector2 c, float rx, float ry) {
    // Cheap approximation: scaled circle distance, good enough for small soft shapes.
    Vector2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    float k = q.Magnitude();
    // Exact along the shorter axis, too small along the longer one: with radii 20 and 10, a point
    // 30 to the right gives 0.5 * 10 = 5 instead of 10. Both radii must be above zero.
    return (k - 1.0f) * std::min(rx, ry);
  }
  static float Ring(Vector2 p, Vector2 c, float r, float halfThickness) {
    return std::fabs((p - c).Magnitude() - r) - halfThickness;
  }
  static float Box(Vector2 p, Vector2 c, Vector2 half, float radius = 0.0f) {
    // The box is shrunk by radius and the distance grown back by it, which rounds the corners, so
    // radius should not exceed the smaller half size. With half {50, 30} and radius 10, a point 60
    // to the right gives 20 - 10 = 10.
    Vector2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
  }
  // Thick line from a to b with round caps.
  static float Segment(Vector2 p, Vector2 a, Vector2 b, float halfThickness) {
    Vector2 pa = p - a, ba = b - a;
    // h is the nearest spot on the line as a fraction from a to b; clamping it makes the round
    // caps. The 1e-6 floor avoids dividing by zero when a equals b, leaving a dot.
    float h = std::clamp(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return (pa - ba * h).Magnitude() - halfThickness;
  }
  // Any simple polygon (winding test plus distance to the nearest edge).
  static float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Holds squared distance until the end, so only one root is taken. The list must not be empty.
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      Vector2 e = v[j] - v[i];
      Vector2 w = p - v[i];
      Vector2 b = w - e * std::clamp(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-6f), 0.0f, 1.0f);
      d = std::min(d, Vector2::Dot(b, b));
      // Each edge crossed on one side of p flips the sign, so corners may run either way round.
      // Only an edge's lower y end is included, so a corner level with p is not counted twice.
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  }
  // A star with n points between outer and inner radius, first point straight up.
  static std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int n, float rotationDeg = 0.0f) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n * 2; ++i) {
      // Outer and inner corners alternate: n = 5 gives ten points 36 degrees apart. The -90 puts
      // the first one at the top, since y grows downwards.
      float a = (rotationDeg - 90.0f + 180.0f * i / n) * engine::math::kDeg2Rad;
      float r = (i % 2 == 0) ? outer : inner;
      pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
  }
  static std::vector<Vector2> RegularPoints(Vector2 c, float r, int n, float rotationDeg = 0.0f) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
      float a = (rotationDeg - 90.0f + 360.0f * i / n) * engine::math::kDeg2Rad;
      pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
  }
  // A heart of the given half-width centred at c (texture space: y down).
  static float Heart(Vector2 p, Vector2 c, float size) {
    float r = size * 0.52f;
    // For size 100 the lobes have radius 52 and centres 48 to either side, reaching exactly 100
    // out.
    float lobes = std::min(Circle(p, {c.x - size * 0.48f, c.y - size * 0.25f}, r),
                           Circle(p, {c.x + size * 0.48f, c.y - size * 0.25f}, r));
    float tip = Polygon(p, {{c.x - size * 0.93f, c.y - size * 0.05f},
                            {c.x + size * 0.93f, c.y - size * 0.05f},
                            {c.x, c.y + size * 0.95f}});
    return SmoothUnion(lobes, tip, size * 0.1f);
  }
  // A drop pointing up.
  static float Drop(Vector2 p, Vector2 c, float r) {
    float body = Circle(p, {c.x, c.y + r * 0.3f}, r);
    float tip =
        Polygon(p, {{c.x, c.y - r * 1.45f}, {c.x + r * 0.88f, c.y - r * 0.2f}, {c.x - r * 0.88f, c.y - r * 0.2f}});
    return SmoothUnion(body, tip, r * 0.15f);
  }
  static float SmoothUnion(float a, float b, float k) {
    // k must be above zero. Where the distances differ by k or more this is the plain minimum;
    // where they are equal the result drops by k / 4, which fills the seam.
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return engine::math::Lerp(b, a, h) - k * h * (1.0f - h);
  }
  static Vector2 Rotate(Vector2 p, Vector2 c, float degrees) {
    float a = degrees * engine::math::kDeg2Rad;
    float s = std::sin(a), co = std::cos(a);
    Vector2 d = p - c;
    // Positive degrees turn clockwise on screen, as y grows downwards.
    return {c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co};
  }

  static Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {engine::math::Lerp(a.r, b.r, t), engine::math::Lerp(a.g, b.g, t), engine::math::Lerp(a.b, b.b, t),
            engine::math::Lerp(a.a, b.a, t)};
  }
  static Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
  }
  static Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  // Hue in 0..1 to a saturated colour.
  static Color Hue(float h, float s = 0.85f, float v = 1.0f) {
    // Wraps any hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    float i = std::floor(h * 6.0f);
    float f = h * 6.0f - i;
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // Each sixth of the turn fades one channel while the others hold. The remainder sends a hue
    // rounded up to a full turn back to red.
    switch (static_cast<int>(i) % 6) {
      case 0: return {v, t, p, 1};
      case 1: return {q, v, p, 1};
      case 2: return {p, v, t, 1};
      case 3: return {p, q, v, 1};
      case 4: return {t, p, v, 1};
      default: return {v, p, q, 1};
    }
  }
};

}  // namespace KorrinMirthbay::content
