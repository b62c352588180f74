/*
 * Paints the popup frames, ribbons, buttons and small icons from distance functions, with no image
 * files involved, and hands each finished picture to the sink under a name. PaintAll gives each
 * picture its own PixelPainter, lets the helpers above it add layers, and then calls sink.Add.
 * Layers go on back to front, so shadows and rims must be filled before the faces and glyphs that
 * cover them. The shapes use pixel coordinates with y growing downwards, and their numbers are
 * tied to the canvas size chosen in PaintAll.
 */
#include "content/PopupArtist.h"

#include <array>
#include <string>
#include <utility>

#include "content/Sdf.h"

namespace KorrinMirthbay::content {

namespace {

// Stacks three rounded boxes: a shadow shifted 6 pixels down, a full box in the border colour, and
// a smaller gradient box that leaves the border showing.
void Panel(PixelPainter& pp, Vector2 c, Vector2 half, float radius, Color top, Color bottom, Color border,
           float borderWidth) {
  pp.FillColor([&](Vector2 p) { return Sdf::Box(p, {c.x, c.y + 6}, half, radius); }, Sdf::Hex(0x000000, 0.28f), 4);
  pp.FillColor([&](Vector2 p) { return Sdf::Box(p, c, half, radius); }, border);
  pp.Fill(
      [&](Vector2 p) {
        // The corner radius shrinks by the same amount as the box, which keeps the border equally
        // wide around the corners: 44 with a border of 8 gives 36. The floor of 1 stops a thick
        // border from making the radius negative.
        return Sdf::Box(p, c, {half.x - borderWidth, half.y - borderWidth}, std::max(radius - borderWidth, 1.0f));
      },
      [&](Vector2 p, float) { return Sdf::Mix(top, bottom, (p.y - c.y + half.y) / (2 * half.y)); });
}

// A wide glossy button face; stretched as a nine-slice to any width.
void ButtonFace(PixelPainter& pp, Color top, Color bottom, Color rim) {
  // The face spans x 4 to 124 and y 8 to 108; the darker copy 8 pixels lower ends at 116, so all
  // of it fits the 128 by 124 canvas.
  const Vector2 c{64, 58};
  const Vector2 half{60, 50};
  pp.FillColor([&](Vector2 p) { return Sdf::Box(p, {c.x, c.y + 8}, half, 40); }, Sdf::Shade(rim, 0.7f));
  pp.FillColor([&](Vector2 p) { return Sdf::Box(p, c, half, 40); }, rim);
  pp.Fill(
      [&](Vector2 p) {
        return Sdf::Box(p, c, {half.x - 5, half.y - 5}, 35);
      },
      [&](Vector2 p, float) { return Sdf::Mix(top, bottom, (p.y - c.y + half.y) / (2 * half.y)); });
  pp.Fill(
      [&](Vector2 p) {
        // The gloss is a pill, since its radius equals its half height, and it covers y 25 to 47
        // in the upper half of the face.
        return Sdf::Box(p, {c.x, c.y - 22}, {half.x - 16, 11}, 11);
      },
      [](Vector2, float) {
        return Color{1, 1, 1, 0.35f};
      },
      2);
}

// A ribbon with folded ends for the popup's title.
void Ribbon(PixelPainter& pp, Color top, Color bottom) {
  // Only the width follows the canvas. It must stay above 104, because the gloss strip's half
  // width is w / 2 - 52.
  const float w = static_cast<float>(pp.Width());
  for (float side : {-1.0f, 1.0f}) {
    float x = side < 0 ? 0.0f : w;
    // Multiplying by side mirrors one outline for both ends, and the fifth point cuts the notch.
    // On a 220 wide canvas the left tail reaches x 46 while the band starts at 30, so the band
    // hides the tail's inner edge.
    std::vector<Vector2> tail = {{x, 30}, {x + side * -46, 30}, {x + side * -46, 110}, {x, 110}, {x + side * -18, 70}};
    pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, tail); }, Sdf::Shade(bottom, 0.65f));
  }
  pp.FillColor([&](Vector2 p) { return Sdf::Box(p, {w * 0.5f, 62}, {w * 0.5f - 30, 50}, 16); }, Sdf::Hex(0xffffff));
  pp.Fill(
      [&](Vector2 p) {
        // The coloured band spans y 18 to 106, which is where the gradient's 18 and 88 come from;
        // moving the band means changing them too.
        return Sdf::Box(p, {w * 0.5f, 62}, {w * 0.5f - 36, 44}, 12);
      },
      [&](Vector2 p, float) { return Sdf::Mix(top, bottom, (p.y - 18) / 88.0f); });
  pp.Fill(
      [&](Vector2 p) {
        return Sdf::Box(p, {w * 0.5f, 38}, {w * 0.5f - 52, 9}, 9);
      },
      [](Vector2, float) {
        return Color{1, 1, 1, 0.3f};
      },
      2);
}

void Triangle(PixelPainter& pp, std::vector<Vector2> pts, Color c) {
  // Subtracting 3 from the distance grows the outline by 3 pixels on all sides, giving a dark halo
  // that keeps a white glyph readable on light buttons.
  pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, pts) - 3; }, Sdf::Hex(0x1b1733, 0.45f));
  pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, pts); }, c);
}

void Note(PixelPainter& pp, Color c) {
  pp.FillColor([](Vector2 p) { return Sdf::Ellipse(p, {24, 48}, 11, 8); }, c);
  pp.FillColor([](Vector2 p) { return Sdf::Ellipse(p, {46, 42}, 11, 8); }, c);
  pp.FillColor([](Vector2 p) { return Sdf::Box(p, {33, 28}, {2.5f, 20}); }, c);
  pp.FillColor([](Vector2 p) { return Sdf::Box(p, {55, 22}, {2.5f, 20}); }, c);
  pp.FillColor([](Vector2 p) { return Sdf::Segment(p, {33, 10}, {55, 4}, 4.5f); }, c);
}

void Speaker(PixelPainter& pp, Color c) {
  pp.FillColor([](Vector2 p) { return Sdf::Box(p, {16, 32}, {7, 9}, 2); }, c);
  pp.FillColor([](Vector2 p) { return Sdf::Polygon(p, {{14, 24}, {34, 10}, {34, 54}, {14, 40}}); }, c);
}

void Strike(PixelPainter& pp) {
  // The dark line is wider than the red one, 6 against 3.5, so an edge of 2.5 remains on both
  // sides.
  pp.FillColor([](Vector2 p) { return Sdf::Segment(p, {8, 8}, {56, 56}, 6); }, Sdf::Hex(0x1b1733));
  pp.FillColor([](Vector2 p) { return Sdf::Segment(p, {8, 8}, {56, 56}, 3.5f); }, Sdf::Hex(0xff4f5e));
}

void Cross(PixelPainter& pp, Vector2 c, float r, float half, Color color) {
  pp.FillColor(
      [&](Vector2 p) {
        // Taking the smaller distance joins both strokes into one shape, so the crossing is filled
        // once and a translucent colour would not darken there.
        return std::min(Sdf::Segment(p, {c.x - r, c.y - r}, {c.x + r, c.y + r}, half),
                        Sdf::Segment(p, {c.x - r, c.y + r}, {c.x + r, c.y - r}, half));
      },
      color);
}

}  // namespace

void PopupArtist::PaintAll(ArtSink& sink) {
  {
    PixelPainter pp(160, 160);
    Panel(pp, {80, 78}, {74, 72}, 44, Sdf::Hex(0x8a72f4), Sdf::Hex(0x4b32b8), Sdf::Hex(0xf4efff), 8);
    sink.Add("popup/panel", pp);
  }
  {
    // The inner well that holds goals, scores and prices.
    PixelPainter pp(96, 96);
    pp.FillColor([](Vector2 p) { return Sdf::Box(p, {48, 48}, {44, 44}, 26); }, Sdf::Hex(0x2a1a78, 0.55f));
    // This second translucent layer stops 4 pixels above the first, leaving a lighter strip along
    // the bottom edge.
    pp.FillColor([](Vector2 p) { return Sdf::Box(p, {48, 46}, {44, 42}, 26) + 0.0f; }, Sdf::Hex(0x2a1a78, 0.25f));
    sink.Add("popup/well", pp);
  }
  const std::array<std::pair<const char*, std::array<unsigned, 2>>, 4> ribbons = {{
      {"popup/ribbon_blue", {0x6fd3ff, 0x2a7ee6}},
      {"popup/ribbon_green", {0x9cf06a, 0x2fa33a}},
      {"popup/ribbon_red", {0xff9a8a, 0xe0323a}},
      {"popup/ribbon_gold", {0xffe27a, 0xf0951f}},
  }};
  for (const auto& [name, colours] : ribbons) {
    PixelPainter pp(220, 124);
    Ribbon(pp, Sdf::Hex(colours[0]), Sdf::Hex(colours[1]));
    sink.Add(name, pp);
  }
  // Colours are in the order ButtonFace takes them: top, bottom, rim.
  const std::array<std::pair<const char*, std::array<unsigned, 3>>, 4> buttons = {{
      {"popup/button_green", {0x9ff07a, 0x2fb040, 0x1d6e26}},
      {"popup/button_blue", {0x8fd8ff, 0x2f86e8, 0x1b4f9a}},
      {"popup/button_orange", {0xffd27a, 0xf08a1f, 0x9a4b00}},
      {"popup/button_red", {0xff9a8a, 0xe0323a, 0x8a1020}},
  }};
  for (const auto& [name, colours] : buttons) {
    PixelPainter pp(128, 124);
    ButtonFace(pp, Sdf::Hex(colours[0]), Sdf::Hex(colours[1]), Sdf::Hex(colours[2]));
    sink.Add(name, pp);
  }
  {
    PixelPainter pp(112, 112);
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {56, 60}, 50); }, Sdf::Hex(0x000000, 0.25f));
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {56, 56}, 50); }, Sdf::Hex(0xffffff));
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Circle(p, {56, 56}, 44);
        },
        [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xff8a8a), Sdf::Hex(0xd0202e), p.y / 100.0f); });
    // The dark cross is thicker and sits 2 pixels lower, so it shows as a shadow mostly beneath
    // the white one.
    Cross(pp, {56, 56}, 17, 8, Sdf::Hex(0x7a0e18));
    Cross(pp, {56, 54}, 17, 6, Sdf::Hex(0xffffff));
    sink.Add("popup/close", pp);
  }
  const Color white = Sdf::Hex(0xffffff);
  {
    PixelPainter pp(64, 64);
    Triangle(pp, {{18, 10}, {54, 32}, {18, 54}}, white);
    sink.Add("icon/play", pp);
  }
  {
    // A circular arrow: three quarters of a ring, its head at the top pointing right.
    PixelPainter pp(64, 64);
    const Vector2 c{32, 34};
    auto arc = [c](Vector2 p, float half) {
      const bool gap = p.x > c.x && p.y < c.y;  // the open top-right quarter
      // A huge distance counts as far outside the shape, which removes this quarter from both the
      // halo and the ring.
      return gap ? 1e6f : Sdf::Ring(p, c, 19, half);
    };
    pp.FillColor([&](Vector2 p) { return arc(p, 6.5f); }, Sdf::Hex(0x1b1733, 0.45f));
    pp.FillColor([&](Vector2 p) { return arc(p, 4.5f); }, white);
    // The ring's top lies at y 34 - 19 = 15, level with the arrow's tip, so moving the centre or
    // radius means moving these points.
    Triangle(pp, {{30, 3}, {48, 15}, {30, 27}}, white);
    sink.Add("icon/replay", pp);
  }
  {
    PixelPainter pp(64, 64);
    pp.FillColor([](Vector2 p) { return Sdf::Polygon(p, {{32, 6}, {60, 30}, {4, 30}}); }, white);
    pp.FillColor([](Vector2 p) { return Sdf::Box(p, {32, 42}, {19, 16}, 3); }, white);
    pp.FillColor([](Vector2 p) { return Sdf::Box(p, {32, 48}, {6, 10}, 2); }, Sdf::Hex(0x2f86e8));
    sink.Add("icon/home", pp);
  }
  {
    PixelPainter on(64, 64), off(64, 64);
    Note(on, white);
    Note(off, Sdf::Hex(0xd8d2f0));
    // The strike must come after the glyph, or the note would cover it.
    Strike(off);
    sink.Add("icon/music_on", on);
    sink.Add("icon/music_off", off);
  }
  {
    PixelPainter on(64, 64), off(64, 64);
    Speaker(on, white);
    for (float r : {14.0f, 24.0f}) {
      // The larger distance keeps only the overlap, here the part of each ring right of x 38,
      // which turns full rings into sound waves. The outer one reaches x 34 + 24 + 3 = 61, still
      // inside the canvas.
      on.FillColor([r](Vector2 p) { return std::max(Sdf::Ring(p, {34, 32}, r, 3), 38 - p.x); }, white);
    }
    Speaker(off, Sdf::Hex(0xd8d2f0));
    Strike(off);
    sink.Add("icon/sound_on", on);
    sink.Add("icon/sound_off", off);
  }
  {
    PixelPainter pp(64, 64);
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {32, 32}, 28); }, Sdf::Hex(0xe0323a));
    Cross(pp, {32, 32}, 11, 4.5f, white);
    sink.Add("icon/cross", pp);
  }
  {
    PixelPainter pp(64, 64);
    // A ring with the letter inside; a filled disc would hide the white letter.
    pp.FillColor([](Vector2 p) { return Sdf::Ring(p, {32, 32}, 24, 3.5f); }, white);
    pp.FillColor([](Vector2 p) { return Sdf::Box(p, {32, 38}, {4, 12}, 2); }, white);
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {32, 20}, 4.5f); }, white);
    sink.Add("icon/info", pp);
  }
  {
    PixelPainter pp(64, 64);
    pp.FillColor([](Vector2 p) { return Sdf::Ring(p, {32, 32}, 16, 7); }, white);
    for (int i = 0; i < 8; ++i) {
      // Turns the top point around the centre in 45 degree steps to get eight teeth. Each reaches
      // 26 + 5.5 = 31.5 pixels from the centre, just within the 32 available.
      Vector2 tip = Sdf::Rotate({32, 6}, {32, 32}, 45.0f * static_cast<float>(i));
      pp.FillColor([tip](Vector2 p) { return Sdf::Segment(p, {32, 32}, tip, 5.5f) + 0.0f; }, white);
    }
    // Painted last because the teeth start at the centre and would otherwise fill the hub.
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {32, 32}, 8); }, Sdf::Hex(0x2f86e8));
    sink.Add("icon/settings", pp);
  }
}

}  // namespace KorrinMirthbay::content
