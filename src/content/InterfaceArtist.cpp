/*
 * Draws the game's effects, icons, bars, backdrop and mascot from distance shapes, and hands each
 * finished picture to the sink under a name with a folder-like prefix. Each picture has its own
 * PixelPainter, and its shapes are laid down back to front, so the order of the fills is the order
 * of the layers. A shape function gives a value below zero inside its outline: std::min joins
 * shapes, std::max keeps their overlap, and subtracting a number grows them. y runs downwards, so
 * a mix along p.y goes from top to bottom. The Paint methods share only the sink, and no picture
 * needs another to be painted first.
 */
#include "content/InterfaceArtist.h"

#include <array>

#include "content/Sdf.h"

namespace KorrinMirthbay::content {

namespace {

const Color kInk = Sdf::Hex(0x1b1733);
const Color kGold = Sdf::Hex(0xffc928);

// A round glossy button face with a light border.
void RoundButton(PixelPainter& pp, Vector2 c, float r, Color top, Color bottom) {
  // The shadow is the same disc moved 4 pixels down. It has to come first, because the white disc
  // then hides it except for a crescent at the bottom.
  pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, {c.x, c.y + 4}, r); }, Sdf::Hex(0x000000, 0.25f));
  pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, c, r); }, Sdf::Hex(0xffffff));
  // The face is 5 pixels smaller than the white disc, which leaves the border. The mix is measured
  // over the full r, so on a button of radius 50 the face runs from 0.05 to 0.95 of the gradient,
  // not quite end to end.
  pp.Fill([&](Vector2 p) { return Sdf::Circle(p, c, r - 5); },
          [&](Vector2 p, float) { return Sdf::Mix(top, bottom, (p.y - c.y + r) / (2 * r)); });
  // The gloss reaches from 0.75 r to 0.15 r above the centre, so it stays in the upper half of the
  // face.
  pp.Fill(
      [&](Vector2 p) {
        return Sdf::Ellipse(p, {c.x, c.y - r * 0.45f}, r * 0.62f, r * 0.3f);
      },
      [](Vector2, float) {
        return Color{1, 1, 1, 0.3f};
      },
      3);
}

void RoundedPanel(PixelPainter& pp, Vector2 c, Vector2 half, float radius, Color top, Color bottom, Color border,
                  float borderWidth) {
  pp.FillColor([&](Vector2 p) { return Sdf::Box(p, {c.x, c.y + 5}, half, radius); }, Sdf::Hex(0x000000, 0.22f), 3);
  pp.FillColor([&](Vector2 p) { return Sdf::Box(p, c, half, radius); }, border);
  // Half size and corner radius shrink by the same borderWidth, which keeps the border equally
  // thick round the corners. The floor of 1 keeps the radius positive when the border is as wide
  // as the corner or wider.
  pp.Fill(
      [&](Vector2 p) {
        return Sdf::Box(p, c, {half.x - borderWidth, half.y - borderWidth}, std::max(radius - borderWidth, 1.0f));
      },
      [&](Vector2 p, float) { return Sdf::Mix(top, bottom, (p.y - c.y + half.y) / (2 * half.y)); });
}

// A five-pointed star in three layers: a grown copy in the edge colour, the star itself, then a
// gloss left of and above the centre.
void Star(PixelPainter& pp, Vector2 c, float r, Color fill, Color edge) {
  auto pts = Sdf::StarPoints(c, r, r * 0.47f, 5);
  // Taking r * 0.1 off the distance pushes the outline outwards, so the picture needs room beyond
  // r: a star of radius 44 gets an edge 4.4 pixels wide.
  pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, pts) - r * 0.1f; }, edge);
  pp.Fill([&](Vector2 p) { return Sdf::Polygon(p, pts); },
          [&](Vector2 p, float) { return Sdf::Mix(Sdf::Shade(fill, 1.25f), fill, (p.y - c.y + r) / (2 * r)); });
  pp.Fill(
      [&](Vector2 p) {
        return Sdf::Ellipse(p, {c.x - r * 0.18f, c.y - r * 0.3f}, r * 0.22f, r * 0.12f);
      },
      [](Vector2, float) {
        return Color{1, 1, 1, 0.55f};
      },
      2);
}

}  // namespace

void InterfaceArtist::PaintAll(ArtSink& sink) {
  PaintEffects(sink);
  PaintIcons(sink);
  PaintBars(sink);
  PaintBackground(sink);
  PaintMascot(sink);
}

void InterfaceArtist::PaintEffects(ArtSink& sink) {
  {
    PixelPainter pp(32, 32);
    // The alpha follows the depth below the rim and is full from 6 pixels in. The core of radius 8
    // is therefore solid, and a point 11 pixels from the centre has depth 3 and alpha 0.5.
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Circle(p, {16, 16}, 14);
        },
        [](Vector2, float d) {
          return Color{1, 1, 1, std::clamp(-d / 6.0f, 0.0f, 1.0f)};
        });
    sink.Add("fx/droplet", pp);
  }
  {
    PixelPainter pp(128, 128);
    // Depth is measured from the nearer rim of the band, so it fades out both inwards and
    // outwards; 2 pixels deep gives alpha 0.5.
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Ring(p, {64, 64}, 54, 7);
        },
        [](Vector2, float d) {
          return Color{1, 1, 1, std::clamp(-d / 4.0f, 0.0f, 1.0f)};
        });
    sink.Add("fx/ring", pp);
  }
  {
    PixelPainter pp(48, 48);
    auto pts = Sdf::StarPoints({24, 24}, 22, 5, 4);
    pp.Fill([&](Vector2 p) { return Sdf::Polygon(p, pts); }, [](Vector2, float) { return Color{1, 1, 1, 1}; });
    // Softens the middle of the spark. The notches between the points begin 5 pixels from the
    // centre, where this disc still has alpha 0.8, and it fades to nothing at 9.
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Circle(p, {24, 24}, 9);
        },
        [](Vector2, float d) {
          return Color{1, 1, 1, std::clamp(-d / 5.0f, 0.0f, 1.0f)};
        });
    sink.Add("fx/spark", pp);
  }
  {
    PixelPainter pp(64, 64);
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Circle(p, {32, 32}, 31);
        },
        [](Vector2 p, float) {
          // The squared falloff drops quickly: halfway out the alpha is 0.25. It reaches zero
          // right at the circle's radius of 31, so no edge shows; further out the square would
          // rise again, which is why divisor and radius must match.
          float t = (p - Vector2{32, 32}).Magnitude() / 31.0f;
          return Color{1, 1, 1, (1 - t) * (1 - t)};
        });
    sink.Add("fx/glow", pp);
  }
  {
    PixelPainter pp(48, 48);
    Star(pp, {24, 25}, 21, Color{1, 1, 1, 1}, Sdf::Hex(0xd8d8d8));
    sink.Add("fx/star", pp);
  }
  {
    PixelPainter pp(24, 24);
    // White up to 3 pixels from the rim, then blending to the lilac at the rim itself; a depth of
    // 1.5 is half of each.
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Circle(p, {12, 12}, 10);
        },
        [](Vector2, float d) {
          return Sdf::Mix(Color{1, 1, 1, 1}, Sdf::Hex(0xd9d2ff), std::clamp((d + 3) / 3, 0.0f, 1.0f));
        });
    sink.Add("fx/dot", pp);
  }
}

void InterfaceArtist::PaintIcons(ArtSink& sink) {
  {
    PixelPainter pp(128, 128);
    // The panel ends at y 118 and its shadow at 123, inside the 128 pixels. A larger half size
    // would cut the shadow off.
    RoundedPanel(pp, {64, 62}, {56, 56}, 22, Sdf::Hex(0x8f7bff), Sdf::Hex(0x5b3fd6), Sdf::Hex(0xffffff), 5);
    for (float x : {50.0f, 78.0f})
      pp.FillColor([&](Vector2 p) { return Sdf::Box(p, {x, 62}, {8, 24}, 4); }, Sdf::Hex(0xffffff));
    sink.Add("ui/pause", pp);
  }
  {
    PixelPainter pp(112, 112);
    RoundButton(pp, {56, 54}, 50, Sdf::Hex(0xffe27a), Sdf::Hex(0xffa21f));
    Vector2 c{56, 54};
    // Builds two half arcs that chase each other clockwise. Side 1 is the upper arc, its head on
    // the right pointing down; side -1 is the lower arc, its head on the left pointing up.
    for (float side : {-1.0f, 1.0f}) {
      // The max keeps the half of the ring where side * (p.y - c.y) is below 2, so each arc runs 2
      // pixels past the middle and meets the base of its arrowhead without a gap.
      auto arc = [&](Vector2 p) { return std::max(Sdf::Ring(p, c, 24, 5), side * (p.y - c.y) - 2); };
      auto head = std::vector<Vector2>{{c.x + side * 24 - 11, c.y - side * 2},
                                       {c.x + side * 24 + 11, c.y - side * 2},
                                       {c.x + side * 24, c.y + side * 12}};
      // The arc and head are joined before growing by 2.5, so the brown outline runs round the
      // whole arrow and not across the joint. The white copy must follow it.
      pp.FillColor([&](Vector2 p) { return std::min(arc(p), Sdf::Polygon(p, head)) - 2.5f; }, Sdf::Hex(0x9a4b00));
      pp.FillColor([&](Vector2 p) { return std::min(arc(p), Sdf::Polygon(p, head)); }, Sdf::Hex(0xffffff));
    }
    sink.Add("ui/swap", pp);
  }
  {
    // Both states use the same centre and radius, so swapping one picture for the other changes
    // the colour without moving the star.
    PixelPainter on(96, 96), off(96, 96);
    Star(on, {48, 50}, 44, kGold, Sdf::Hex(0xb26a00));
    Star(off, {48, 50}, 44, Sdf::Hex(0x6b6591), Sdf::Hex(0x3b3566));
    sink.Add("ui/star_on", on);
    sink.Add("ui/star_off", off);
  }
  {
    PixelPainter pp(64, 64);
    // The face's centre sits 1 pixel above the rim's, which leaves 3 pixels of rim at the top and
    // 5 at the bottom and makes the coin look thick.
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {32, 32}, 29); }, Sdf::Hex(0xc77800));
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Circle(p, {32, 31}, 25);
        },
        [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xfff08a), Sdf::Hex(0xffb21f), p.y / 60.0f); });
    pp.FillColor([](Vector2 p) { return Sdf::Ring(p, {32, 31}, 18, 2.0f); }, Sdf::Hex(0xe09400));
    pp.FillColor([](Vector2 p) { return Sdf::Box(p, {32, 31}, {4, 10}, 2); }, Sdf::Hex(0xe09400));
    sink.Add("ui/coin", pp);
  }
  {
    PixelPainter pp(64, 64);
    // The same heart grown by 2 pixels serves as the outline; centre and size must stay equal to
    // those of the fill below.
    pp.FillColor([](Vector2 p) { return Sdf::Heart(p, {32, 30}, 27) - 2; }, Sdf::Hex(0x8e1020));
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Heart(p, {32, 30}, 27);
        },
        [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xff7a85), Sdf::Hex(0xe0203a), p.y / 60.0f); });
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Ellipse(p, {20, 20}, 7, 4);
        },
        [](Vector2, float) {
          return Color{1, 1, 1, 0.6f};
        },
        2);
    sink.Add("ui/heart", pp);
  }
  // Booster buttons: one round face each with its own icon.
  const Vector2 c{72, 70};
  {
    PixelPainter pp(144, 144);
    RoundButton(pp, c, 64, Sdf::Hex(0x7fd0ff), Sdf::Hex(0x2b7fe0));
    // One joined shape: a ring of radius 28 and two crossing bars whose arms reach 40 pixels from
    // the centre, so they stick out past the ring.
    pp.FillColor(
        [&](Vector2 p) {
          return std::min(Sdf::Ring(p, c, 28, 5), std::min(Sdf::Box(p, c, {40, 4}), Sdf::Box(p, c, {4, 40})));
        },
        Sdf::Hex(0xffffff));
    pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, c, 7); }, Sdf::Hex(0xff4f5e));
    sink.Add("ui/booster_superaim", pp);
  }
  {
    PixelPainter pp(144, 144);
    RoundButton(pp, c, 64, Sdf::Hex(0xffd6f5), Sdf::Hex(0xb05ce0));
    // Five bands with radii 38, 31, 24, 17 and 10, coloured from the outside in. Dividing by 6
    // ends the hue at 4/6, before the colour circle comes back round to red.
    for (int i = 0; i < 5; ++i) {
      pp.FillColor(
          [&](Vector2 p) {
            // The second term is negative above y = c.y + 18, so the max keeps the upper half of
            // each ring and turns it into an arch.
            return std::max(Sdf::Ring(p, {c.x, c.y + 18}, 38.0f - i * 7.0f, 3.6f), p.y - (c.y + 18));
          },
          Sdf::Hue(i / 6.0f, 0.8f, 1.0f));
    }
    sink.Add("ui/booster_rainbow", pp);
  }
  {
    PixelPainter pp(144, 144);
    RoundButton(pp, c, 64, Sdf::Hex(0xffb089), Sdf::Hex(0xe0442a));
    // A double-headed arrow. The bar reaches 22 pixels to each side while the heads begin at 20,
    // and those 2 pixels of overlap hide the joints.
    auto arrow = [&](Vector2 p) {
      float bar = Sdf::Box(p, c, {22, 6}, 2);
      float left = Sdf::Polygon(p, {{c.x - 42, c.y}, {c.x - 20, c.y - 17}, {c.x - 20, c.y + 17}});
      float right = Sdf::Polygon(p, {{c.x + 42, c.y}, {c.x + 20, c.y + 17}, {c.x + 20, c.y - 17}});
      return std::min(bar, std::min(left, right));
    };
    pp.FillColor(arrow, Sdf::Hex(0xffffff));
    sink.Add("ui/booster_hbomb", pp);
  }
  {
    PixelPainter pp(144, 144);
    RoundButton(pp, c, 64, Sdf::Hex(0xffa3d9), Sdf::Hex(0xc02a72));
    pp.FillColor(
        [&](Vector2 p) {
          return std::min(Sdf::Ring(p, c, 34, 4), std::min(Sdf::Ring(p, c, 20, 4), Sdf::Circle(p, c, 7)));
        },
        Sdf::Hex(0xffffff));
    sink.Add("ui/booster_circlebomb", pp);
  }
  {
    PixelPainter pp(64, 64);
    // The full ring goes down first. The body's top edge is at y 24, so it covers the ring's lower
    // part and leaves the shackle.
    pp.FillColor([](Vector2 p) { return Sdf::Ring(p, {32, 26}, 13, 4); }, Sdf::Hex(0x9aa3b8));
    RoundedPanel(pp, {32, 40}, {20, 16}, 5, Sdf::Hex(0xffd35a), Sdf::Hex(0xe09400), Sdf::Hex(0x8a5a00), 2);
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {32, 38}, 4); }, kInk);
    sink.Add("ui/lock", pp);
  }
  {
    PixelPainter pp(64, 64);
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {32, 32}, 28); }, Sdf::Hex(0x3fbf4a));
    // Both strokes share the end point (28, 43), so the min joins them into one tick with a closed
    // corner.
    pp.FillColor(
        [](Vector2 p) {
          return std::min(Sdf::Segment(p, {18, 33}, {28, 43}, 4.5f), Sdf::Segment(p, {28, 43}, {46, 22}, 4.5f));
        },
        Sdf::Hex(0xffffff));
    sink.Add("ui/check", pp);
  }
  {
    PixelPainter pp(64, 64);
    RoundButton(pp, {32, 31}, 28, Sdf::Hex(0x8ff07a), Sdf::Hex(0x2fa33a));
    pp.FillColor(
        [](Vector2 p) {
          return std::min(Sdf::Box(p, {32, 31}, {14, 4}, 2), Sdf::Box(p, {32, 31}, {4, 14}, 2));
        },
        Sdf::Hex(0xffffff));
    sink.Add("ui/plus", pp);
  }
}

void InterfaceArtist::PaintBars(ArtSink& sink) {
  {
    // The top bar: a wide rounded panel hanging from the top edge.
    PixelPainter pp(1080, 230);
    // Spans y -60 to 220, so the top border and the upper rounded corners fall outside the picture
    // and the bar seems to hang from the edge. The gradient starts up there too: the first visible
    // row is already at 60 / 280, about 0.21.
    RoundedPanel(pp, {540, 80}, {530, 140}, 46, Sdf::Hex(0x5a3fc9), Sdf::Hex(0x3a2696), Sdf::Hex(0xd9ccff), 6);
    sink.Add("ui/topbar", pp);
  }
  {
    PixelPainter frame(440, 48), fill(432, 40);
    RoundedPanel(frame, {220, 22}, {216, 20}, 20, Sdf::Hex(0x241a5e), Sdf::Hex(0x2f2472), Sdf::Hex(0xffffff), 4);
    // The box covers the picture's full width, 0 to 432, with no margin at either end, so a share
    // of the picture's width is the same share of the bar.
    fill.Fill(
        [](Vector2 p) {
          return Sdf::Box(p, {216, 20}, {216, 18}, 18);
        },
        [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xfff27a), Sdf::Hex(0xff9d1f), p.y / 40.0f); });
    fill.Fill(
        [](Vector2 p) {
          return Sdf::Box(p, {216, 10}, {206, 5}, 5);
        },
        [](Vector2, float) {
          return Color{1, 1, 1, 0.45f};
        });
    sink.Add("ui/score_frame", frame);
    sink.Add("ui/score_fill", fill);
  }
  {
    PixelPainter badge(180, 84);
    // The radius equals the half height, which makes the ends half circles. Inside the border both
    // shrink to 31, so the face keeps that pill form.
    RoundedPanel(badge, {90, 40}, {84, 36}, 36, Sdf::Hex(0xffffff), Sdf::Hex(0xe3dcff), Sdf::Hex(0x5a3fc9), 5);
    sink.Add("ui/counter", badge);
  }
  {
    PixelPainter goal(150, 150);
    RoundedPanel(goal, {75, 72}, {68, 66}, 26, Sdf::Hex(0x7a5fe6), Sdf::Hex(0x4d34b8), Sdf::Hex(0xe6ddff), 4);
    sink.Add("ui/goal_badge", goal);
  }
  {
    PixelPainter panel(512, 512);
    RoundedPanel(panel, {256, 250}, {246, 240}, 48, Sdf::Hex(0x7c62ee), Sdf::Hex(0x4a31b5), Sdf::Hex(0xf0eaff), 8);
    sink.Add("ui/panel", panel);
  }
  {
    // Frame and fill have the same size and centre, so the fill lies exactly over the frame when
    // both are placed alike.
    PixelPainter frame(192, 192), fill(192, 192);
    Vector2 c{96, 96};
    frame.FillColor([&](Vector2 p) { return Sdf::Circle(p, {c.x, c.y + 5}, 88); }, Sdf::Hex(0x000000, 0.25f));
    frame.FillColor([&](Vector2 p) { return Sdf::Circle(p, c, 88); }, Sdf::Hex(0xffffff));
    frame.Fill([&](Vector2 p) { return Sdf::Circle(p, c, 80); },
               [&](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0x251a5c), Sdf::Hex(0x3d2a8a), p.y / 192.0f); });
    // The disc must keep this radius and the picture its height of 192: OrbFillDiscInset is worked
    // out from the two, (96 - 78) / 192, about 0.094.
    fill.Fill([&](Vector2 p) { return Sdf::Circle(p, c, OrbFillRadius); },
              [&](Vector2 p, float) {
                // The light point lies about 32 pixels up and left of the centre. The far rim is
                // then 32 + 78 = 110 pixels away, so the mix reaches its dark end just there.
                float t = (p - Vector2{c.x - 20, c.y - 25}).Magnitude() / 110.0f;
                return Sdf::Mix(Sdf::Hex(0xf2ffff), Sdf::Hex(0x18a8e8), t);
              });
    std::vector<Vector2> bolt = {{c.x + 10, c.y - 50}, {c.x - 26, c.y + 6}, {c.x - 2, c.y + 4},
                                 {c.x - 10, c.y + 50}, {c.x + 28, c.y - 8}, {c.x + 4, c.y - 6}};
    // The dim bolt belongs to the frame and has the same points as the bright one, so it shows
    // wherever the fill does not cover it.
    frame.FillColor([&](Vector2 p) { return Sdf::Polygon(p, bolt); }, Sdf::Hex(0x5a4aa0));
    fill.FillColor([&](Vector2 p) { return Sdf::Polygon(p, bolt) - 3; }, Sdf::Hex(0x0b5d8f));
    fill.FillColor([&](Vector2 p) { return Sdf::Polygon(p, bolt); }, Sdf::Hex(0xfff36b));
    fill.Fill(
        [&](Vector2 p) {
          return Sdf::Ellipse(p, {c.x - 28, c.y - 42}, 26, 14);
        },
        [](Vector2, float) {
          return Color{1, 1, 1, 0.5f};
        },
        4);
    sink.Add("ui/orb_frame", frame);
    sink.Add("ui/orb_fill", fill);
  }
  {
    PixelPainter line(512, 24);
    line.FillColor([](Vector2 p) { return Sdf::Box(p, {256, 12}, {254, 7}, 7); }, Sdf::Hex(0x2b1f6b, 0.85f));
    // Stripes of 16 pixels in two yellows. The period of 32 goes into the width of 512 exactly 16
    // times, so the pattern ends on a whole period.
    line.Fill(
        [](Vector2 p) {
          return Sdf::Box(p, {256, 11}, {252, 4}, 4);
        },
        [](Vector2 p, float) { return std::fmod(p.x, 32.0f) < 16.0f ? Sdf::Hex(0xffe27a) : Sdf::Hex(0xfff7d0); });
    sink.Add("ui/topline", line, {0.5f, 0.5f}, 100.0f);
  }
  {
    // Rolling ground in front of the sky where the shooter sits.
    PixelPainter ground(540, 260);
    // The hill line's height minus p.y is negative below the line, which fills the ground down to
    // the bottom edge. The line waves between y 62 and 98, and the gradient ends at the last row,
    // (260 - 60) / 200 = 1.
    ground.Fill([](Vector2 p) { return 80.0f + 18.0f * std::sin(p.x / 540.0f * 6.28f * 1.5f) - p.y; },
                [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0x8fd46a), Sdf::Hex(0x4c9a4a), (p.y - 60) / 200.0f); },
                2);
    // The nearer hill, painted second to lie in front. It stays between y 104 and 132, and its
    // other wavelength and phase keep its crests from following those behind.
    ground.Fill([](Vector2 p) { return 118.0f + 14.0f * std::sin(p.x / 540.0f * 6.28f * 2.2f + 1.0f) - p.y; },
                [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0x6fc05a), Sdf::Hex(0x3a7f3e), (p.y - 100) / 160.0f); },
                2);
    sink.Add("bg/ground", ground);
  }
}

void InterfaceArtist::PaintBackground(ArtSink& sink) {
  {
    PixelPainter sky(4, 256);
    // The constant -10 puts each point well inside the shape, so the colour fills the picture with
    // no soft border. The colour depends on p.y alone, so 4 pixels of width are enough.
    sky.Fill([](Vector2) { return -10.0f; },
             [](Vector2 p, float) {
               float t = p.y / 256.0f;
               // Two gradients meet at 0.55 of the height in the same colour, so there is no
               // visible seam between them.
               return t < 0.55f ? Sdf::Mix(Sdf::Hex(0x1d2f86), Sdf::Hex(0x5b63cf), t / 0.55f)
                                : Sdf::Mix(Sdf::Hex(0x5b63cf), Sdf::Hex(0xd6a8e6), (t - 0.55f) / 0.45f);
             });
    sink.Add("bg/sky", sky);
  }
  {
    PixelPainter cloud(256, 112);
    // Each puff is x, y and radius.
    const std::array<std::array<float, 3>, 5> puffs = {
        {{70, 70, 34}, {118, 52, 44}, {168, 64, 36}, {205, 78, 24}, {40, 84, 22}}};
    cloud.Fill(
        [&](Vector2 p) {
          float d = Sdf::Box(p, {128, 88}, {100, 14}, 14);
          for (const auto& pf : puffs) d = std::min(d, Sdf::Circle(p, {pf[0], pf[1]}, pf[2]));
          return d;
        },
        [](Vector2 p, float d) {
          // Points deeper than 1.6 pixels get 0.2 taken off the mix, which leaves the rim slightly
          // darker than the inside: at y 56 it is 0.5 on the outline and 0.3 within.
          return Sdf::Mix(Color{1, 1, 1, 0.55f}, Sdf::Hex(0xdcd0ff, 0.4f),
                          p.y / 112.0f + std::clamp(d / 8.0f, -0.2f, 0.0f));
        },
        3);
    sink.Add("bg/cloud", cloud);
  }
  {
    PixelPainter star(24, 24);
    star.Fill(
        [](Vector2 p) {
          return Sdf::Polygon(p, Sdf::StarPoints({12, 12}, 11, 2.5f, 4));
        },
        [](Vector2, float) {
          return Color{1, 1, 1, 0.9f};
        });
    sink.Add("bg/star", star);
  }
}

// Painted from back to front: tail, body, feet and ears come before the head, which then hides the
// top of the body and the inner corners of the ears. The face goes on last.
void InterfaceArtist::PaintMascot(ArtSink& sink) {
  PixelPainter pp(256, 256);
  const Color fur = Sdf::Hex(0xff8a2b), furDark = Sdf::Hex(0xc95a12), cream = Sdf::Hex(0xfff2dc);
  auto shaded = [&](Color base, Vector2 c, float r) {
    // Captures by value because the returned function outlives this call and its parameters. It
    // lights the base colour from the upper left and turns the last 3 pixels before the outline
    // dark brown.
    return [=](Vector2 p, float d) {
      Color col = Sdf::Mix(Sdf::Shade(base, 1.12f), Sdf::Shade(base, 0.82f),
                           (p - Vector2{c.x - r * 0.4f, c.y - r * 0.5f}).Magnitude() / (r * 1.8f));
      return Sdf::Mix(col, Sdf::Hex(0x5a2a0a), std::clamp((d + 3.0f) / 3.0f, 0.0f, 1.0f));
    };
  };
  // Tail curling round the right side.
  auto tail = [](Vector2 p) {
    return Sdf::SmoothUnion(Sdf::Ellipse(Sdf::Rotate(p, {196, 190}, -35), {196, 190}, 30, 56),
                            Sdf::Circle(p, {214, 142}, 22), 10);
  };
  pp.Fill(tail, shaded(fur, {200, 170}, 56));
  // The cream tip reaches y 114, 6 pixels above the orange circle under it, so it caps the tail
  // instead of sitting inside it.
  pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {216, 132}, 18); }, cream);
  auto body = [](Vector2 p) { return Sdf::Ellipse(p, {128, 196}, 62, 56); };
  pp.Fill(body, shaded(fur, {128, 196}, 60));
  pp.FillColor([](Vector2 p) { return Sdf::Ellipse(p, {128, 208}, 36, 40); }, cream);
  // Mirrors feet and ears about x 128 by the sign of side. The feet end at y 255, the last row of
  // the picture.
  for (float side : {-1.0f, 1.0f}) {
    pp.Fill(
        [=](Vector2 p) {
          return Sdf::Ellipse(p, {128 + side * 34, 244}, 22, 11);
        },
        shaded(furDark, {128 + side * 34, 244}, 20));
    // Ears with dark tips.
    std::vector<Vector2> ear = {{128 + side * 30, 70}, {128 + side * 78, 16}, {128 + side * 82, 88}};
    pp.Fill([&](Vector2 p) { return Sdf::Polygon(p, ear) - 3; }, shaded(fur, {128 + side * 70, 50}, 40));
    std::vector<Vector2> inner = {{128 + side * 44, 70}, {128 + side * 74, 34}, {128 + side * 74, 80}};
    pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, inner); }, Sdf::Hex(0x5a2a0a));
  }
  // The smooth union melts a round skull into a wider, lower ellipse, so the cheeks bulge out
  // without a crease.
  auto head = [](Vector2 p) {
    return Sdf::SmoothUnion(Sdf::Circle(p, {128, 100}, 58), Sdf::Ellipse(p, {128, 122}, 72, 38), 12);
  };
  pp.Fill(head, shaded(fur, {128, 100}, 64));
  for (float side : {-1.0f, 1.0f}) {
    // Half width and offset are both 34, so the two cream patches touch exactly at the middle
    // line.
    pp.FillColor([=](Vector2 p) { return Sdf::Ellipse(p, {128 + side * 34, 130}, 34, 24); }, cream);
    Vector2 e{128 + side * 24, 96};
    pp.FillColor([=](Vector2 p) { return Sdf::Ellipse(p, e, 9, 12); }, kInk);
    // The offset is not multiplied by side: both glints sit at the upper left of their eye,
    // matching the light on the fur.
    pp.FillColor([=](Vector2 p) { return Sdf::Circle(p, {e.x - 2.5f, e.y - 4}, 3.5f); }, Color{1, 1, 1, 1});
    pp.Fill(
        [=](Vector2 p) {
          return Sdf::Ellipse(p, {128 + side * 48, 120}, 10, 6);
        },
        [](Vector2, float) { return Sdf::Hex(0xff6f8a, 0.55f); }, 3);
  }
  pp.FillColor([](Vector2 p) { return Sdf::Ellipse(p, {128, 124}, 10, 7); }, kInk);
  // The max keeps the part of the ring below y 132, which leaves a smile under the nose.
  pp.FillColor([](Vector2 p) { return std::max(Sdf::Ring(p, {128, 128}, 10, 2.2f), 132 - p.y); }, kInk);
  sink.Add("fox/body", pp, {0.5f, 0.0f});
}

}  // namespace KorrinMirthbay::content
