/*
 * Paints the game's pieces, covers, faces and badges in code and hands each finished picture to an
 * ArtSink under a name such as "piece/bomb". Shapes are signed distance functions, negative inside
 * and positive outside, and a PixelPainter fills them layer by layer, so later calls cover earlier
 * ones. Shared helpers draw the glossy ball, its highlight, the eyes and the fish, and the Paint
 * methods combine them. Y grows downwards, and nearly every size is a fraction of the piece
 * radius. Within a block the order of the fills matters, but the blocks don't depend on each
 * other.
 */
#include "content/PieceArtist.h"

#include <array>
#include <string>

#include "bubbles/BubbleTypes.h"
#include "content/Sdf.h"

namespace KorrinMirthbay::content {

namespace {

// Pieces are centred on their canvas, so pictures of the full kSize line up when laid over each
// other.
constexpr Vector2 kCenter{PieceArtist::kSize * 0.5f, PieceArtist::kSize * 0.5f};
constexpr float R = PieceArtist::kRadius;

// From the lit spot through the middle tone to the shaded side, with outline for the rim.
struct Palette {
  Color light, mid, dark, outline;
};

Palette MakePalette(unsigned light, unsigned mid, unsigned dark, unsigned outline) {
  return {Sdf::Hex(light), Sdf::Hex(mid), Sdf::Hex(dark), Sdf::Hex(outline)};
}

// A glossy sphere: radial gradient lit from the upper left, a darker rim and a thin outline.
void Sphere(PixelPainter& pp, Vector2 c, float r, const Palette& pal, float alpha = 1.0f) {
  // The light sits about 0.55 r from the centre, which puts the farthest rim point about 1.55 r
  // away. Dividing by 1.55 r therefore brings t to 1 just at the lower right edge, where the dark
  // tone is reached.
  Vector2 light{c.x - r * 0.35f, c.y - r * 0.42f};
  pp.Fill([&](Vector2 p) { return Sdf::Circle(p, c, r); },
          [&](Vector2 p, float d) {
            float t = (p - light).Magnitude() / (r * 1.55f);
            Color col =
                t < 0.5f ? Sdf::Mix(pal.light, pal.mid, t / 0.5f) : Sdf::Mix(pal.mid, pal.dark, (t - 0.5f) / 0.5f);
            // The distance d is negative inside, so rim is 0 at a depth of 0.07 r or more and
            // climbs to 1 at the edge. The factor 0.9 below lets a tenth of the shading show
            // through the outline.
            float rim = std::clamp((d + r * 0.07f) / (r * 0.07f), 0.0f, 1.0f);
            col = Sdf::Mix(col, pal.outline, rim * 0.9f);
            // Set after the mixing, so the whole ball gets one even opacity whatever the palette's
            // alpha is.
            col.a = alpha;
            return col;
          });
  // A soft bounce light along the lower right edge.
  pp.Fill(
      [&](Vector2 p) {
        // The larger of two distances keeps their overlap, and a negated circle cuts away. The
        // circle, moved up and left, removes the ring on that side and leaves a crescent at the
        // lower right. Its opacity follows alpha, so a see-through ball gets a fainter one.
        return std::max(Sdf::Ring(p, c, r * 0.82f, r * 0.07f),
                        -Sdf::Circle(p, {c.x - r * 0.25f, c.y - r * 0.25f}, r * 0.95f));
      },
      [&](Vector2, float) { return pal.light.WithAlpha(0.28f * alpha); }, r * 0.08f);
}

// Adds the wet shine: a tilted oval at the upper left and a small dot beside it at 0.8 of the
// strength. Call it after the details it should lie over, and use a lower strength on dark bodies.
void Highlight(PixelPainter& pp, Vector2 c, float r, float strength = 0.85f) {
  Vector2 h{c.x - r * 0.32f, c.y - r * 0.48f};
  // Turning the sample point around the oval's centre turns the oval itself, since the shape is
  // only known through its distance.
  pp.Fill([&](Vector2 p) { return Sdf::Ellipse(Sdf::Rotate(p, h, 35.0f), h, r * 0.34f, r * 0.19f); },
          [&](Vector2, float) {
            return Color{1, 1, 1, strength};
          },
          r * 0.06f);
  pp.FillColor(
      [&](Vector2 p) {
        return Sdf::Circle(p, {c.x - r * 0.66f, c.y - r * 0.12f}, r * 0.07f);
      },
      Color{1, 1, 1, strength * 0.8f});
}

// Draws shape with a soft dark edge under it so it reads on every colour.
template <class S>
void Symbol(PixelPainter& pp, const S& shape, Color fill) {
  // Subtracting 2.2 from a distance grows the shape by 2.2 pixels. This dark copy has to go first,
  // so that the fill covers its middle and only the edge remains. The shape is any callable that
  // takes a point and returns a distance.
  pp.Fill([&](Vector2 p) { return shape(p) - 2.2f; }, [](Vector2, float) { return Color{0, 0, 0, 0.28f}; }, 2.0f);
  pp.FillColor(shape, fill);
}

// The smaller of two distances joins shapes, here a disc and an eight-pointed star.
float SunShape(Vector2 p, Vector2 c, float s) {
  float d = Sdf::Circle(p, c, s * 0.55f);
  float rays = Sdf::Polygon(p, Sdf::StarPoints(c, s * 1.05f, s * 0.6f, 8));
  return std::min(d, rays);
}

// A disc with a second disc cut out of its upper right, which leaves a crescent open to that side.
float MoonShape(Vector2 p, Vector2 c, float s) {
  return std::max(Sdf::Circle(p, c, s * 0.85f), -Sdf::Circle(p, {c.x + s * 0.45f, c.y - s * 0.25f}, s * 0.7f));
}

// The overlap of two circles of radius s, moved 0.55 s up and down, is a lens about 1.67 s long
// and 0.9 s thick. The point is turned by -angle around c, so the leaf can lie at a slant while
// the circles stay simple.
float LeafShape(Vector2 p, Vector2 c, float s, float angle) {
  Vector2 q = Sdf::Rotate(p, c, -angle);
  float a = Sdf::Circle(q, {c.x, c.y - s * 0.55f}, s * 1.0f);
  float b = Sdf::Circle(q, {c.x, c.y + s * 0.55f}, s * 1.0f);
  return std::max(a, b);
}

// Used for the coloured bubbles and for the separate face pictures, so both have their eyes in the
// same place. The eyes are always laid out from the canvas centre.
void PaintEyes(PixelPainter& pp, bool open) {
  const Color ink = Sdf::Hex(0x1b1733);
  const float eyeY = kCenter.y - R * 0.06f;
  for (float side : {-1.0f, 1.0f}) {
    Vector2 e{kCenter.x + side * R * 0.27f, eyeY};
    if (!open) {
      // The second term is negative only below e.y, so the lower half of the ring survives: a
      // closed lid that curves downwards. The continue skips the white and the pupil.
      pp.FillColor([&](Vector2 p) { return std::max(Sdf::Ring(p, e, R * 0.12f, R * 0.035f), e.y - p.y); }, ink);
      continue;
    }
    // Each layer sits inside the one before. The white is 0.035 R smaller in both directions,
    // which leaves an even ink rim.
    pp.FillColor([&](Vector2 p) { return Sdf::Ellipse(p, e, R * 0.17f, R * 0.21f); }, ink);
    pp.FillColor([&](Vector2 p) { return Sdf::Ellipse(p, e, R * 0.135f, R * 0.175f); }, Color{1, 1, 1, 1});
    // The shift changes sign with side, so both pupils lie slightly outwards and down.
    Vector2 pupil{e.x + side * R * 0.02f, e.y + R * 0.04f};
    pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, pupil, R * 0.095f); }, ink);
    pp.FillColor(
        [&](Vector2 p) {
          return Sdf::Circle(p, {pupil.x - R * 0.03f, pupil.y - R * 0.035f}, R * 0.03f);
        },
        Color{1, 1, 1, 1});
  }
}

// Declared early because ColorBubble needs it, while its body stands further down beside Fish.
// Both unnamed namespaces are the same one within this source, so the two match.
void SmallFish(PixelPainter& pp);

// Makes three pictures of one colour: eyes closed, eyes open, and eyes open with the fish badge.
// They share one body, so switching between them changes only the eyes or the badge.
void ColorBubble(ArtSink& sink, ColorBubbleType type) {
  // The order must follow the numeric values of ColorBubbleType. A new colour needs its palette at
  // the matching place and a case in the switch below. Being static, the table is built once.
  static const std::array<Palette, 6> palettes = {
      MakePalette(0x9fdcff, 0x2f8ee8, 0x153f8f, 0x0d2a63),  // blue
      MakePalette(0xc4f59a, 0x45b83a, 0x1c6a23, 0x12461a),  // green
      MakePalette(0xffe0a0, 0xff9320, 0xc05200, 0x7a3200),  // orange
      MakePalette(0xe6c2ff, 0x9a52dc, 0x54208f, 0x38135f),  // purple
      MakePalette(0xffabab, 0xea3640, 0x941221, 0x5e0a14),  // red
      MakePalette(0xffffff, 0xeef0f6, 0xa9b0c4, 0x6d7590),  // white
  };
  // The types count from 1 and the array from 0, so the type with value 3 takes palettes[2]. Only
  // values 1 to 6 have an entry.
  const Palette& pal = palettes[static_cast<std::size_t>(ToInt(type) - 1)];
  PixelPainter pp(PieceArtist::kSize, PieceArtist::kSize);
  Sphere(pp, kCenter, R, pal);
  Highlight(pp, kCenter, R);
  // The symbol sits below the middle, leaving the space above it to the eyes.
  Vector2 s{kCenter.x, kCenter.y + R * 0.47f};
  float size = R * 0.3f;
  Color symbolColor = type == ColorBubbleType::White ? Sdf::Hex(0x8a93ad) : Color{1, 1, 1, 0.92f};
  switch (type) {
    case ColorBubbleType::Blue:
      Symbol(
          pp,
          [&](Vector2 p) {
            return Sdf::Drop(p, {s.x, s.y + size * 0.1f}, size * 0.78f);
          },
          symbolColor);
      break;
    case ColorBubbleType::Green:
      Symbol(
          pp, [&](Vector2 p) { return LeafShape(p, s, size * 0.75f, 45.0f); }, symbolColor);
      break;
    case ColorBubbleType::Orange:
      Symbol(
          pp, [&](Vector2 p) { return SunShape(p, s, size); }, symbolColor);
      break;
    case ColorBubbleType::Purple:
      Symbol(
          pp, [&](Vector2 p) { return MoonShape(p, s, size); }, symbolColor);
      break;
    case ColorBubbleType::Red:
      Symbol(
          pp, [&](Vector2 p) { return Sdf::Heart(p, s, size * 0.95f); }, symbolColor);
      break;
    case ColorBubbleType::White: {
      // The points are worked out once here, outside the lambda, because the lambda runs again for
      // every sampled pixel.
      auto star = Sdf::StarPoints(s, size * 1.1f, size * 0.48f, 5);
      Symbol(
          pp, [&](Vector2 p) { return Sdf::Polygon(p, star); }, Sdf::Hex(0xf2b630));
      break;
    }
  }
  const std::string name(ToLowerName(type));
  // The copy is taken before any eyes are painted. Later, open eyes would already be on it and the
  // closed lids would be drawn over them.
  PixelPainter blink = pp;
  PaintEyes(blink, false);
  sink.Add("bubble_blink/" + name, blink);
  PaintEyes(pp, true);
  sink.Add("bubble/" + name, pp);
  // The badge goes onto the same canvas last, once the plain open-eyed picture has been added.
  SmallFish(pp);
  sink.Add("bubble_fish/" + name, pp);
}

}  // namespace

// Every step paints on canvases of its own, so a new group of art can be added here at any
// position.
void PieceArtist::PaintAll(ArtSink& sink) {
  PaintColorBubbles(sink);
  PaintFace(sink);
  PaintBoosters(sink);
  PaintBlockers(sink);
  PaintCollectables(sink);
  PaintCovers(sink);
  PaintLeaves(sink);
  PaintSpecialBubbles(sink);
}

void PieceArtist::PaintColorBubbles(ArtSink& sink) {
  for (ColorBubbleType type : kColorBubbleTypes) ColorBubble(sink, type);
}

// The eyes stand alone on a full-size canvas, which keeps them at the spot they have on a bubble
// when laid over another piece of the same size.
void PieceArtist::PaintFace(ArtSink& sink) {
  PixelPainter open(kSize, kSize), closed(kSize, kSize);
  PaintEyes(open, true);
  PaintEyes(closed, false);
  sink.Add("face/eyes_open", open);
  sink.Add("face/eyes_closed", closed);
}

void PieceArtist::PaintBoosters(ArtSink& sink) {
  {
    PixelPainter pp(kSize, kSize);
    // The body is smaller than a normal piece and moved left and down, which makes room for the
    // fuse and its spark at the upper right.
    Vector2 c{kCenter.x - 3, kCenter.y + 6};
    float r = R * 0.86f;
    Sphere(pp, c, r, MakePalette(0x6b7394, 0x2b3050, 0x10121f, 0x07080f));
    pp.FillColor(
        [&](Vector2 p) {
          // The box is turned by turning the point around the box's own centre. That centre
          // appears twice and both must stay equal, or the cap would swing away from its place.
          return Sdf::Box(Sdf::Rotate(p, {c.x + r * 0.55f, c.y - r * 0.72f}, -40.0f),
                          {c.x + r * 0.55f, c.y - r * 0.72f}, {r * 0.2f, r * 0.13f}, 3);
        },
        Sdf::Hex(0x8c93a8));
    pp.FillColor(
        [&](Vector2 p) {
          // The fuse ends just short of the spark, whose glow then covers the tip.
          return Sdf::Segment(p, {c.x + r * 0.62f, c.y - r * 0.8f}, {c.x + r * 0.98f, c.y - r * 1.08f}, 3.2f);
        },
        Sdf::Hex(0xc9a26b));
    Vector2 spark{c.x + r * 1.02f, c.y - r * 1.12f};
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, spark, 9); },
            [](Vector2, float) { return Sdf::Hex(0xffb020, 0.55f); }, 6);
    auto star = Sdf::StarPoints(spark, 11, 4, 6, 15);
    pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, star); }, Sdf::Hex(0xfff27a));
    // A weaker shine than the default, which would look harsh on so dark a body.
    Highlight(pp, c, r, 0.55f);
    sink.Add("piece/bomb", pp);
  }
  {
    PixelPainter pp(kSize, kSize);
    Sphere(pp, kCenter, R, MakePalette(0xffb089, 0xf0552d, 0x9e2410, 0x5e1406));
    Highlight(pp, kCenter, R, 0.6f);
    // Bar and both heads form one shape, so Symbol draws a single shadow around them. Drawn one by
    // one, each shadow would darken its neighbour. The heads begin at 0.42 R and the bar ends at
    // 0.5 R, and this overlap closes the joint.
    auto arrow = [&](Vector2 p) {
      float bar = Sdf::Box(p, kCenter, {R * 0.5f, R * 0.1f}, 2);
      float left = Sdf::Polygon(p, {{kCenter.x - R * 0.85f, kCenter.y},
                                    {kCenter.x - R * 0.42f, kCenter.y - R * 0.3f},
                                    {kCenter.x - R * 0.42f, kCenter.y + R * 0.3f}});
      float right = Sdf::Polygon(p, {{kCenter.x + R * 0.85f, kCenter.y},
                                     {kCenter.x + R * 0.42f, kCenter.y + R * 0.3f},
                                     {kCenter.x + R * 0.42f, kCenter.y - R * 0.3f}});
      return std::min(bar, std::min(left, right));
    };
    Symbol(pp, arrow, Color{1, 1, 1, 1});
    sink.Add("piece/bomb_horizontal", pp);
  }
  {
    PixelPainter pp(kSize, kSize);
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, kCenter, R); },
            [&](Vector2 p, float d) {
              Vector2 v = p - kCenter;
              float dist = v.Magnitude() / R;
              // The angle as a fraction of a turn gives the colour wheel, and adding the distance
              // twists it into a spiral. The sum runs from about -0.5 to 1.2, so this relies on
              // Hue accepting values outside 0 to 1.
              float hue = std::atan2(v.y, v.x) / (2 * engine::math::kPi) + dist * 0.7f;
              Color col = Sdf::Hue(hue, 0.75f, 1.0f);
              col = Sdf::Shade(col, 1.05f - dist * 0.35f);
              // The last 5 pixels before the edge blend into the dark outline: d = -5 gives 0, d =
              // -2.5 gives 0.5 and d = 0 gives 1.
              float rim = std::clamp((d + 5) / 5, 0.0f, 1.0f);
              return Sdf::Mix(col, Sdf::Hex(0x3a1f5c), rim);
            });
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, kCenter, R * 0.22f); },
            [](Vector2, float) {
              return Color{1, 1, 1, 0.95f};
            },
            4);
    Highlight(pp, kCenter, R);
    sink.Add("piece/color_bomb", pp);
  }
}

void PieceArtist::PaintBlockers(ArtSink& sink) {
  {
    PixelPainter pp(kSize, kSize);
    std::vector<Vector2> rock;
    // One factor for each corner makes the outline uneven. The count is tied to the loop below: 9
    // corners times 40 degrees is one full turn.
    const float radii[] = {1.0f, 0.9f, 0.98f, 0.86f, 0.96f, 0.9f, 1.0f, 0.88f, 0.95f};
    for (int i = 0; i < 9; ++i) {
      // With y pointing down, -100 degrees is just left of the top, and the corners then run
      // clockwise.
      float a = (i * 40.0f - 100.0f) * engine::math::kDeg2Rad;
      rock.push_back({kCenter.x + std::cos(a) * R * radii[i], kCenter.y + std::sin(a) * R * radii[i]});
    }
    // All facets meet here. Being off centre towards the light, the point makes the stone look
    // raised instead of flat.
    Vector2 apex{kCenter.x - R * 0.12f, kCenter.y - R * 0.15f};
    // The dark base fills the whole outline first. The facets leave narrow gaps, and this colour
    // shows through them as seams.
    pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, rock) + 0.5f; }, Sdf::Hex(0x3b3e46));
    for (std::size_t i = 0; i < rock.size(); ++i) {
      // The modulo joins the last corner to the first, which closes the ring of facets.
      Vector2 a = rock[i], b = rock[(i + 1) % rock.size()];
      Vector2 mid = (a + b) * 0.5f - kCenter;
      // The light direction has length 1, so the dot product lies between -1 and 1. Halving it and
      // adding 0.5 gives the mix: a facet turned to the upper left gets 1 and the palest grey, one
      // turned away gets 0 and the darkest.
      float lit = Vector2::Dot(mid.Normalized(), Vector2{-0.6f, -0.8f});
      Color face = Sdf::Mix(Sdf::Hex(0x6d717c), Sdf::Hex(0xc9ccd3), lit * 0.5f + 0.5f);
      std::vector<Vector2> tri = {apex, a, b};
      // Adding to a distance shrinks the shape. Each triangle draws back 2 pixels on all sides, so
      // neighbours stand 4 pixels apart.
      pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, tri) + 2.0f; }, face);
    }
    pp.FillColor(
        [&](Vector2 p) {
          return Sdf::Polygon(p, {{apex.x - 10, apex.y - 8}, {apex.x + 12, apex.y - 6}, {apex.x + 4, apex.y + 12}}) + 1;
        },
        Sdf::Hex(0xdfe2e8));
    pp.FillColor(
        [&](Vector2 p) {
          // Two strokes joined at the same point make one bent crack. Move that shared point in
          // both.
          return std::min(Sdf::Segment(p, {kCenter.x + 10, kCenter.y + 8}, {kCenter.x + 24, kCenter.y + 22}, 1.4f),
                          Sdf::Segment(p, {kCenter.x + 24, kCenter.y + 22}, {kCenter.x + 22, kCenter.y + 36}, 1.4f));
        },
        Sdf::Hex(0x3b3e46));
    sink.Add("piece/stone", pp);
  }
  {
    PixelPainter pp(kSize, kSize);
    Sphere(pp, kCenter, R, MakePalette(0xf4f7fb, 0x9aa6b6, 0x47505f, 0x262c36));
    // The box alone would stick out at the sides. Keeping only what lies within R - 3 follows the
    // ball's curve and leaves its outline visible.
    auto band = [&](Vector2 p) {
      return std::max(Sdf::Box(p, kCenter, {R, R * 0.2f}), Sdf::Circle(p, kCenter, R - 3));
    };
    // The mix runs from 0 at the band's top, 0.2 R above the centre, to 1 at its bottom, 0.2 R
    // below it.
    pp.Fill(band, [&](Vector2 p, float) {
      return Sdf::Mix(Sdf::Hex(0xc3ccd8), Sdf::Hex(0x59626f), (p.y - kCenter.y + R * 0.2f) / (R * 0.4f));
    });
    // Five rivets at steps of 0.36 R. The outer two are 0.72 R from the centre and so stay within
    // the ball.
    for (int i = -2; i <= 2; ++i) {
      Vector2 rv{kCenter.x + i * R * 0.36f, kCenter.y};
      pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, rv, R * 0.075f); }, Sdf::Hex(0x2f3540));
      // A smaller pale dot, moved towards the light, leaves a dark edge that is wider at the lower
      // right and makes the rivet look round.
      pp.FillColor(
          [&](Vector2 p) {
            return Sdf::Circle(p, {rv.x - 1.2f, rv.y - 1.2f}, R * 0.05f);
          },
          Sdf::Hex(0xe5eaf0));
    }
    // Bolt heads at the poles: it reads as riveted armour.
    for (float side : {-1.0f, 1.0f}) {
      Vector2 bolt{kCenter.x, kCenter.y + side * R * 0.6f};
      auto hex = Sdf::RegularPoints(bolt, R * 0.13f, 6, 30);
      pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, hex); }, Sdf::Hex(0x3a414d));
      // The same hexagon drawn 2.5 pixels smaller, so the dark one beneath becomes its border.
      pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, hex) + 2.5f; }, Sdf::Hex(0x9ea9b8));
    }
    Highlight(pp, kCenter, R, 0.9f);
    sink.Add("piece/iron", pp);
  }
  {
    PixelPainter pp(kSize, kSize);
    // Opacity grows from 0 at the edge to 0.7 at about 10 pixels in, which makes a soft halo. The
    // next disc covers its middle and leaves the faded outer part.
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, kCenter, R * 0.98f); },
            [](Vector2, float d) { return Sdf::Hex(0xc04dff, std::clamp(-d / 14.0f, 0.0f, 0.7f)); }, 1);
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, kCenter, R * 0.86f); },
            [&](Vector2 p, float d) {
              Vector2 v = p - kCenter;
              // The logarithm below has no value at zero, so distances under 1 pixel count as 1.
              float dist = std::max(v.Magnitude(), 1.0f) / R;
              // Three times the angle gives three arms, and the logarithm winds them into spirals.
              // The multiplier must stay a whole number: atan2 jumps by a full turn at the left
              // side, and only whole multiples of that jump leave the sine unchanged and the seam
              // invisible.
              float arm = std::sin(std::atan2(v.y, v.x) * 3.0f + std::log(dist) * 7.0f);
              Color col = Sdf::Mix(Sdf::Hex(0x120622), Sdf::Hex(0x7a2bc4), (arm * 0.5f + 0.5f) * dist * 1.2f);
              float rim = std::clamp((d + 4) / 4, 0.0f, 1.0f);
              return Sdf::Mix(col, Sdf::Hex(0xe0a3ff), rim * 0.8f);
            });
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, kCenter, R * 0.16f); },
            [](Vector2, float) { return Sdf::Hex(0x050109); }, 5);
    Highlight(pp, kCenter, R * 0.86f, 0.45f);
    sink.Add("piece/void", pp);
  }
  {
    PixelPainter pp(kSize, kSize);
    // A round body with three drips of different lengths. SmoothUnion rounds the joints, so the
    // drips seem to flow out of the body, where a plain minimum would leave sharp corners.
    auto goo = [&](Vector2 p) {
      float body = Sdf::Circle(p, {kCenter.x, kCenter.y - 3}, R * 0.9f);
      float d1 = Sdf::Segment(p, {kCenter.x - R * 0.45f, kCenter.y + R * 0.5f},
                              {kCenter.x - R * 0.45f, kCenter.y + R * 0.92f}, R * 0.14f);
      float d2 = Sdf::Segment(p, {kCenter.x + R * 0.12f, kCenter.y + R * 0.6f},
                              {kCenter.x + R * 0.12f, kCenter.y + R * 1.02f}, R * 0.11f);
      float d3 = Sdf::Segment(p, {kCenter.x + R * 0.55f, kCenter.y + R * 0.45f},
                              {kCenter.x + R * 0.55f, kCenter.y + R * 0.75f}, R * 0.09f);
      return Sdf::SmoothUnion(body, Sdf::SmoothUnion(d1, Sdf::SmoothUnion(d2, d3, 6), 6), 8);
    };
    Vector2 light{kCenter.x - R * 0.35f, kCenter.y - R * 0.45f};
    pp.Fill(goo, [&](Vector2 p, float d) {
      float t = (p - light).Magnitude() / (R * 1.7f);
      Color col = Sdf::Mix(Sdf::Hex(0xd4ff7a), Sdf::Hex(0x4f9d16), t);
      return Sdf::Mix(col, Sdf::Hex(0x285a0a), std::clamp((d + 4) / 4, 0.0f, 1.0f));
    });
    // Each entry is x, y and size in units of R. The first one spells out its type so that the
    // type of the list can be deduced. The lambda names x, y and r again because older C++ rules
    // don't let it capture structured bindings directly.
    for (auto [x, y, r] : {std::array<float, 3>{-0.3f, 0.15f, 0.1f}, {0.35f, -0.1f, 0.07f}, {0.1f, 0.35f, 0.06f}}) {
      pp.FillColor(
          [&, x = x, y = y, r = r](Vector2 p) {
            return Sdf::Ring(p, {kCenter.x + x * R, kCenter.y + y * R}, r * R, 1.3f);
          },
          Sdf::Hex(0xeaffc0, 0.8f));
    }
    // Uses the centre and radius of the goo's body circle, raised by 3 pixels, so the shine fits
    // the body and ignores the drips.
    Highlight(pp, {kCenter.x, kCenter.y - 3}, R * 0.9f, 0.75f);
    sink.Add("piece/sticky", pp);
  }
  {
    // Prism: a clear glass shell around a six-sided crystal whose facets throw a rainbow, so
    // it reads as "no colour yet, takes any" and never as a bubble of one colour.
    PixelPainter pp(kSize, kSize);
    // The inside is only about a quarter opaque, and the last 7 pixels thicken to a nearly solid
    // rim, as on a glass shell.
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, kCenter, R * 0.98f); },
            [&](Vector2, float d) {
              const float rim = std::clamp((d + 7.0f) / 7.0f, 0.0f, 1.0f);
              return Sdf::Mix(Sdf::Hex(0xdff4ff, 0.28f), Sdf::Hex(0x6d8fb8, 0.95f), rim);
            });
    const std::vector<Vector2> gem = Sdf::RegularPoints(kCenter, R * 0.66f, 6, 90);
    // One colour for each corner of the gem, read with the same index. More corners would need
    // more colours.
    const Color facets[] = {Sdf::Hex(0xff6b6b), Sdf::Hex(0xffb347), Sdf::Hex(0xfff07a),
                            Sdf::Hex(0x7ee081), Sdf::Hex(0x6cc5ff), Sdf::Hex(0xb58cff)};
    for (std::size_t i = 0; i < gem.size(); ++i) {
      const std::vector<Vector2> tri = {kCenter, gem[i], gem[(i + 1) % gem.size()]};
      const Vector2 mid = (gem[i] + gem[(i + 1) % gem.size()]) * 0.5f - kCenter;
      // The same light as on the stone, already brought to the range 0 to 1. It whitens a facet by
      // 5 percent on the shaded side and up to 35 percent on the lit side.
      const float lit = Vector2::Dot(mid.Normalized(), Vector2{-0.6f, -0.8f}) * 0.5f + 0.5f;
      pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, tri) + 1.0f; },
                   Sdf::Mix(facets[i], Sdf::Hex(0xffffff), 0.05f + 0.3f * lit));
    }
    // Facet edges and a bright table in the middle: cut glass.
    for (std::size_t i = 0; i < gem.size(); ++i) {
      // The lines have their own loop after all facets are filled. In the first loop, the next
      // facet would paint over the edge it shares with the one before.
      pp.FillColor([&](Vector2 p) { return Sdf::Segment(p, gem[i], gem[(i + 1) % gem.size()], 1.6f); },
                   Sdf::Hex(0x2b3a66, 0.85f));
      pp.FillColor([&](Vector2 p) { return Sdf::Segment(p, kCenter, gem[i], 0.9f); }, Sdf::Hex(0xffffff, 0.7f));
    }
    // The bright hexagon also hides the crowded point where the six inner lines meet.
    const std::vector<Vector2> table = Sdf::RegularPoints(kCenter, R * 0.26f, 6, 90);
    pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, table); }, Sdf::Hex(0xffffff, 0.9f));
    pp.FillColor([&](Vector2 p) { return Sdf::Ring(p, kCenter, R * 0.96f, 1.6f); }, Sdf::Hex(0x2b3a66, 0.9f));
    Highlight(pp, kCenter, R, 0.8f);
    sink.Add("piece/prism", pp);
  }
}

namespace {

// The fish looks left: its nose is 0.72 s from c and its tail ends 1.05 s to the right, so c is
// the centre of the body and not of the whole drawing. The dark copies, 1.5 pixels larger, come
// before their coloured parts to form outlines.
void Fish(PixelPainter& pp, Vector2 c, float s) {
  Color body = Sdf::Hex(0xff8a1f), belly = Sdf::Hex(0xffd06b), ink = Sdf::Hex(0x1b1733);
  auto tail = std::vector<Vector2>{
      {c.x + s * 0.55f, c.y}, {c.x + s * 1.05f, c.y - s * 0.45f}, {c.x + s * 1.05f, c.y + s * 0.45f}};
  pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, tail) - 1.5f; }, Sdf::Hex(0xa84300));
  pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, tail); }, body);
  pp.FillColor([&](Vector2 p) { return Sdf::Ellipse(p, c, s * 0.72f, s * 0.48f) - 1.5f; }, Sdf::Hex(0xa84300));
  // At the height of c the mix is 0.3, and 0.35 s lower it reaches 1, the full belly colour.
  pp.Fill([&](Vector2 p) { return Sdf::Ellipse(p, c, s * 0.72f, s * 0.48f); },
          [&](Vector2 p, float) { return Sdf::Mix(body, belly, (p.y - c.y) / (s * 0.5f) + 0.3f); });
  pp.FillColor(
      [&](Vector2 p) {
        return Sdf::Polygon(
            p,
            {{c.x - s * 0.1f, c.y - s * 0.42f}, {c.x + s * 0.3f, c.y - s * 0.72f}, {c.x + s * 0.35f, c.y - s * 0.35f}});
      },
      Sdf::Hex(0xff6a00));
  pp.FillColor(
      [&](Vector2 p) {
        return Sdf::Circle(p, {c.x - s * 0.35f, c.y - s * 0.08f}, s * 0.13f);
      },
      Color{1, 1, 1, 1});
  // The pupil sits slightly nearer the nose than the eye's white, so the fish looks ahead.
  pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, {c.x - s * 0.37f, c.y - s * 0.07f}, s * 0.075f); }, ink);
}

// The goal's badge in the lower right of a bubble: a dark rim, a white ring and clear water
// behind a large fish, so it stands out on every bubble colour and on an ice or cloud cover.
void SmallFish(PixelPainter& pp) {
  // Centre offset and radius are both 0.45 R, so the badge's left and upper edges touch the lines
  // through the bubble's middle, while its far corner reaches past the bubble's rim.
  const Vector2 c{kCenter.x + R * 0.45f, kCenter.y + R * 0.45f};
  const float r = R * 0.45f;
  // Three discs from large to small make the rings: 3.5 pixels of dark rim, then 3 of white, then
  // water.
  pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, c, r + 3.5f); }, Sdf::Hex(0x0f2447));
  pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, c, r); }, Sdf::Hex(0xffffff));
  pp.Fill(
      [&](Vector2 p) { return Sdf::Circle(p, c, r - 3.0f); },
      [&](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xe4f8ff), Sdf::Hex(0x7cc8ea), (p.y - c.y + r) / (2.0f * r)); });
  // Moved a little left because the tail reaches farther from this point than the nose does.
  Fish(pp, {c.x - 2.5f, c.y + 1.0f}, r * 0.74f);
}

}  // namespace

void PieceArtist::PaintCollectables(ArtSink& sink) {
  {
    PixelPainter pp(kSize, kSize);
    // A ball at 55 percent opacity goes behind the fish, and the ring and highlight follow in
    // front of it, so the fish seems to float inside.
    Sphere(pp, kCenter, R, MakePalette(0xe9fbff, 0x9ddcf2, 0x4a9cc4, 0x2c6e94), 0.55f);
    Fish(pp, {kCenter.x - 4, kCenter.y + 2}, R * 0.55f);
    pp.FillColor([&](Vector2 p) { return Sdf::Ring(p, kCenter, R - 2, 1.6f); }, Sdf::Hex(0xd9f6ff, 0.9f));
    Highlight(pp, kCenter, R, 0.9f);
    sink.Add("piece/fish", pp);
  }
  {
    // The badge keeps its corner position on a full-size canvas, so it lands where the
    // "bubble_fish" pictures have it.
    PixelPainter pp(kSize, kSize);
    SmallFish(pp);
    sink.Add("badge/fish", pp);
  }
}

void PieceArtist::PaintCovers(ArtSink& sink) {
  // Both ice pictures run through the same steps and differ only in the cracks, so the sheet
  // itself doesn't change when one replaces the other.
  for (bool cracked : {false, true}) {
    PixelPainter pp(kSize, kSize);
    // Slightly larger than a piece, so the ice covers the rim of what lies under it. The fill is a
    // little over half opaque, which keeps the content visible.
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, kCenter, R + 2); },
            [&](Vector2 p, float d) {
              float t = (p - Vector2{kCenter.x - R * 0.4f, kCenter.y - R * 0.4f}).Magnitude() / (R * 1.6f);
              Color col = Sdf::Mix(Sdf::Hex(0xf2fcff, 0.55f), Sdf::Hex(0x9fd8f5, 0.62f), t);
              float rim = std::clamp((d + 6) / 6, 0.0f, 1.0f);
              return Sdf::Mix(col, Sdf::Hex(0xffffff, 0.95f), rim);
            });
    // Line ends in units of R from the centre, scaled when drawn. Neighbouring lines repeat their
    // shared end, so change it in both.
    const Vector2 facets[][2] = {{{-0.7f, -0.2f}, {-0.1f, -0.55f}},
                                 {{-0.1f, -0.55f}, {0.6f, -0.35f}},
                                 {{-0.7f, -0.2f}, {-0.35f, 0.5f}},
                                 {{0.6f, -0.35f}, {0.7f, 0.3f}}};
    for (const auto& f : facets) {
      pp.FillColor([&](Vector2 p) { return Sdf::Segment(p, kCenter + f[0] * R, kCenter + f[1] * R, 1.3f); },
                   Color{1, 1, 1, 0.55f});
    }
    if (cracked) {
      const Vector2 crack[] = {{0.05f, -0.9f}, {-0.1f, -0.45f}, {0.15f, -0.1f}, {-0.05f, 0.3f}, {0.25f, 0.75f}};
      // Five points make four strokes, so the loop stops one point early.
      for (int i = 0; i + 1 < 5; ++i) {
        pp.FillColor(
            [&](Vector2 p) { return Sdf::Segment(p, kCenter + crack[i] * R, kCenter + crack[i + 1] * R, 2.0f); },
            Sdf::Hex(0x2f6f9e, 0.9f));
      }
      // This branch and the next start at the third and fourth points of the crack, written out
      // again. Moving those points means moving the branches as well.
      pp.FillColor(
          [&](Vector2 p) {
            return Sdf::Segment(p, kCenter + Vector2{0.15f, -0.1f} * R, kCenter + Vector2{0.7f, 0.05f} * R, 1.6f);
          },
          Sdf::Hex(0x2f6f9e, 0.9f));
      pp.FillColor(
          [&](Vector2 p) {
            return Sdf::Segment(p, kCenter + Vector2{-0.05f, 0.3f} * R, kCenter + Vector2{-0.6f, 0.45f} * R, 1.6f);
          },
          Sdf::Hex(0x2f6f9e, 0.9f));
    }
    Highlight(pp, kCenter, R, 0.9f);
    sink.Add(cracked ? "cover/ice_cracked" : "cover/ice", pp);
  }
  {
    PixelPainter pp(kSize, kSize);
    // Each puff is x, y and radius in units of R. Together they cover the piece, and the farthest
    // one reaches about 1.03 R from the centre.
    const std::array<std::array<float, 3>, 7> puffs = {{{-0.55f, 0.15f, 0.42f},
                                                        {-0.15f, -0.25f, 0.5f},
                                                        {0.4f, -0.15f, 0.46f},
                                                        {0.6f, 0.3f, 0.36f},
                                                        {0.1f, 0.35f, 0.48f},
                                                        {-0.45f, 0.5f, 0.3f},
                                                        {0.0f, 0.05f, 0.55f}}};
    // The nearest puff decides, which merges all seven into one outline without lines inside. The
    // large start value loses to the first puff.
    auto cloud = [&](Vector2 p) {
      float d = 1e9f;
      for (const auto& pf : puffs)
        d = std::min(d, Sdf::Circle(p, {kCenter.x + pf[0] * R, kCenter.y + pf[1] * R}, pf[2] * R));
      return d;
    };
    pp.FillColor([&](Vector2 p) { return cloud(p) - 2.5f; }, Sdf::Hex(0x8d9bc4, 0.9f));
    pp.Fill(cloud, [&](Vector2 p, float d) {
      Color col = Sdf::Mix(Sdf::Hex(0xffffff), Sdf::Hex(0xcdd6f0), (p.y - kCenter.y + R * 0.3f) / (R * 1.2f));
      // The white added grows with depth and stops at 0.3, reached 3 pixels in, so the edge stays
      // slightly darker than the inside.
      return Sdf::Mix(col, Sdf::Hex(0xffffff), std::clamp(-d / 10.0f, 0.0f, 0.3f));
    });
    sink.Add("cover/cloud", pp);
  }
}

// The body has eyes and cheeks but no mouth. Mouth and tears are small pictures of their own.
void PieceArtist::PaintLeaves(ArtSink& sink) {
  const Color ink = Sdf::Hex(0x1b1733);
  {
    PixelPainter pp(kSize, kSize);
    // The head is lowered to leave room for the stem and leaves above it.
    Vector2 head{kCenter.x, kCenter.y + R * 0.32f};
    pp.FillColor(
        [&](Vector2 p) {
          // The stem starts inside the head, which is painted later and hides the lower end, so no
          // gap shows between them.
          return Sdf::Segment(p, {head.x, head.y - R * 0.3f}, {head.x + 2, head.y - R * 0.72f}, 3.2f);
        },
        Sdf::Hex(0x2f7d24));
    for (float side : {-1.0f, 1.0f}) {
      Vector2 lc{head.x + side * R * 0.34f, head.y - R * 0.82f};
      // Both the offset and the angle take the sign of side, which makes the second leaf a mirror
      // image of the first.
      auto leaf = [&](Vector2 p) { return LeafShape(p, lc, R * 0.3f, side * 60.0f); };
      pp.FillColor([&](Vector2 p) { return leaf(p) - 2; }, Sdf::Hex(0x1d5e18));
      pp.Fill(leaf, [&](Vector2 p, float) {
        return Sdf::Mix(Sdf::Hex(0xa6ee6a), Sdf::Hex(0x3f9e2c), (p.y - lc.y + R * 0.3f) / (R * 0.6f));
      });
      // The vein's x offsets change sign with side too, so it runs from the inner lower end to the
      // outer upper end on both leaves.
      pp.FillColor(
          [&](Vector2 p) {
            return Sdf::Segment(p, lc + Vector2{side * -R * 0.18f, R * 0.12f},
                                lc + Vector2{side * R * 0.14f, -R * 0.1f}, 1.0f);
          },
          Sdf::Hex(0x2f7d24, 0.8f));
    }
    Sphere(pp, head, R * 0.5f, MakePalette(0xd8ff9a, 0x6fcf45, 0x2f7d24, 0x1d5e18));
    Highlight(pp, head, R * 0.5f, 0.7f);
    for (float side : {-1.0f, 1.0f}) {
      Vector2 e{head.x + side * R * 0.17f, head.y - R * 0.04f};
      pp.FillColor([&](Vector2 p) { return Sdf::Ellipse(p, e, R * 0.06f, R * 0.085f); }, ink);
      pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, {e.x - 1.2f, e.y - 2.0f}, R * 0.025f); }, Color{1, 1, 1, 1});
      // A blush below and outside each eye, with a soft border of 2 pixels.
      pp.Fill(
          [&](Vector2 p) {
            return Sdf::Ellipse(p, {e.x + side * R * 0.1f, e.y + R * 0.12f}, R * 0.07f, R * 0.04f);
          },
          [](Vector2, float) { return Sdf::Hex(0xff7fa0, 0.6f); }, 2);
    }
    sink.Add("leaf/body", pp, {0.5f, 0.5f});
  }
  {
    PixelPainter pp(32, 20);
    // Only the part of the ring below y = 4 is kept, the level of its centre, which gives a smile.
    // These coordinates are pixels of the small canvas and don't follow R.
    pp.FillColor([&](Vector2 p) { return std::max(Sdf::Ring(p, {16, 4}, 9, 2.0f), 4 - p.y); }, ink);
    sink.Add("leaf/mouth", pp);
  }
  {
    PixelPainter pp(48, 32);
    // The drops stand 14 pixels on either side of the middle of the 48 pixel canvas.
    for (float x : {10.0f, 38.0f}) {
      pp.FillColor([&](Vector2 p) { return Sdf::Drop(p, {x, 16}, 5.5f); }, Sdf::Hex(0x5ec8ff));
      pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, {x - 1.5f, 17}, 1.6f); }, Color{1, 1, 1, 0.9f});
    }
    sink.Add("leaf/tears", pp);
  }
}

void PieceArtist::PaintSpecialBubbles(ArtSink& sink) {
  {
    PixelPainter pp(kSize, kSize);
    // The halo reaches 3 pixels past a normal piece and fades to nothing at its edge. The ball
    // painted over it is only 0.92 R, so a glowing ring stays visible.
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, kCenter, R + 3); },
            [](Vector2, float d) { return Sdf::Hex(0x7ff6ff, std::clamp(-d / 8.0f, 0.0f, 0.6f)); }, 1);
    Sphere(pp, kCenter, R * 0.92f, MakePalette(0xf4ffff, 0x35c6f0, 0x0f5fa3, 0x0a3c6b));
    // The six corners follow the outline of the bolt in order. Swapping two would make its sides
    // cross.
    std::vector<Vector2> bolt = {{kCenter.x + 6, kCenter.y - R * 0.72f}, {kCenter.x - R * 0.34f, kCenter.y + 6},
                                 {kCenter.x - 2, kCenter.y + 4},         {kCenter.x - 8, kCenter.y + R * 0.72f},
                                 {kCenter.x + R * 0.36f, kCenter.y - 6}, {kCenter.x + 3, kCenter.y - 4}};
    Symbol(
        pp, [&](Vector2 p) { return Sdf::Polygon(p, bolt); }, Sdf::Hex(0xfff36b));
    Highlight(pp, kCenter, R * 0.92f);
    sink.Add("piece/energy", pp);
  }
  {
    PixelPainter pp(kSize, kSize);
    pp.Fill([&](Vector2 p) { return Sdf::Circle(p, kCenter, R); },
            [&](Vector2 p, float d) {
              // The colours form rings around a point low and to the right. The farthest rim point
              // is about 1.36 R from it, which gives a hue near 0.82, so the scale ends before it
              // returns to its first colour.
              float dist = (p - Vector2{kCenter.x + R * 0.2f, kCenter.y + R * 0.3f}).Magnitude() / (R * 1.5f);
              Color col = Sdf::Hue(dist * 0.9f, 0.7f, 1.0f);
              return Sdf::Mix(col, Sdf::Hex(0x40206a), std::clamp((d + 4) / 4, 0.0f, 1.0f));
            });
    auto star = Sdf::StarPoints(kCenter, R * 0.42f, R * 0.18f, 4, 0);
    Symbol(
        pp, [&](Vector2 p) { return Sdf::Polygon(p, star); }, Color{1, 1, 1, 1});
    Highlight(pp, kCenter, R);
    sink.Add("piece/rainbow", pp);
  }
  {
    PixelPainter pp(kSize, kSize);
    Sphere(pp, kCenter, R, MakePalette(0xffa3d9, 0xd8327f, 0x7a0f45, 0x4a0628));
    // Ring and dot are passed as one shape, so a single call gives the target both its shadow and
    // its white fill.
    Symbol(
        pp,
        [&](Vector2 p) {
          return std::min(Sdf::Ring(p, kCenter, R * 0.55f, R * 0.07f), Sdf::Circle(p, kCenter, R * 0.2f));
        },
        Color{1, 1, 1, 1});
    Highlight(pp, kCenter, R, 0.7f);
    sink.Add("piece/circle_bomb", pp);
  }
}

}  // namespace KorrinMirthbay::content
