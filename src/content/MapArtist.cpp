/*
 * Paints the pictures of the level map and the shop, along with the home screen's ribbon, from
 * distance shapes. PaintAll calls one local function per motif; each fills its own canvases back
 * to front and adds them to the sink by name, with no state carried from one to the next.
 * Coordinates are fixed pixels with y running downwards, so a canvas cannot be resized without
 * moving its shapes and the numbers that scale its gradients.
 */
#include "content/MapArtist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "content/PixelPainter.h"
#include "content/Sdf.h"

namespace KorrinMirthbay::content {

namespace {

// A glossy round level button: white rim, a two-tone face, a highlight on top.
void LevelFace(ArtSink& sink, const char* name, unsigned top, unsigned bottom) {
  // The shadow's lowest point is 84 + 70 = 154, inside the 160 pixels; the disc sits 2 pixels
  // above the middle to make room for it.
  PixelPainter pp(160, 160);
  const Vector2 c{80, 78};
  pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, {c.x, c.y + 6}, 70); }, Sdf::Hex(0x000000, 0.3f), 4);
  pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, c, 70); }, Sdf::Hex(0xffffff));
  // The gradient is measured over the face itself, so it runs from exactly 0 at its top to 1 at
  // its bottom.
  pp.Fill([&](Vector2 p) { return Sdf::Circle(p, c, 62); },
          [&](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(top), Sdf::Hex(bottom), (p.y - c.y + 62) / 124.0f); });
  pp.Fill(
      [&](Vector2 p) {
        return Sdf::Ellipse(p, {c.x, c.y - 30}, 40, 18);
      },
      [](Vector2, float) {
        return Color{1, 1, 1, 0.35f};
      },
      3);
  sink.Add(name, pp);
}

// A vertical gradient, stretched over one band of the landscape.
void Band(ArtSink& sink, const char* name, unsigned top, unsigned bottom) {
  PixelPainter pp(8, 256);
  // A constant -10 counts as inside everywhere, so the gradient fills the canvas to its edges.
  pp.Fill([](Vector2) { return -10.0f; },
          [&](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(top), Sdf::Hex(bottom), p.y / 256.0f); });
  sink.Add(name, pp);
}

void Tree(ArtSink& sink) {
  PixelPainter pp(128, 160);
  pp.FillColor([](Vector2 p) { return Sdf::Box(p, {64, 130}, {10, 28}, 4); }, Sdf::Hex(0x8a5a2b));
  // Each blob is x, y and radius, shaded by its own height so that the three stay distinct. They
  // are painted after the trunk and cover its top, which starts at y 102.
  for (const auto& blob : std::vector<std::array<float, 3>>{{64, 58, 44}, {36, 84, 32}, {92, 84, 32}}) {
    const float x = blob[0], y = blob[1], r = blob[2];
    pp.Fill(
        [&](Vector2 p) {
          return Sdf::Circle(p, {x, y}, r);
        },
        [&](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0x7be36b), Sdf::Hex(0x2f9b48), (p.y - y + r) / (2 * r)); });
  }
  sink.Add("map/tree", pp, {0.5f, 0.0f});
}

void Flower(ArtSink& sink) {
  PixelPainter pp(48, 64);
  pp.FillColor([](Vector2 p) { return Sdf::Box(p, {24, 46}, {2.5f, 18}, 2); }, Sdf::Hex(0x3c9b3a));
  for (int i = 0; i < 5; ++i) {
    // 1.2566 is a fifth of a full turn in radians. Neighbouring petals are about 10.6 pixels apart
    // with a radius of 7, so they overlap into a closed ring.
    float a = static_cast<float>(i) * 1.2566f;
    pp.FillColor(
        [&](Vector2 p) {
          return Sdf::Circle(p, {24 + 9 * std::cos(a), 20 + 9 * std::sin(a)}, 7);
        },
        Sdf::Hex(0xff8fc8));
  }
  pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {24, 20}, 6); }, Sdf::Hex(0xffe14d));
  sink.Add("map/flower", pp, {0.5f, 0.0f});
}

void Palm(ArtSink& sink) {
  PixelPainter pp(144, 176);
  // Integer division cuts the trunk into bands of 12 pixels in alternating browns: rows 60 to 71
  // give 5, the lighter one, and rows 72 to 83 give 6, the darker.
  pp.Fill(
      [](Vector2 p) {
        return Sdf::Segment(p, {70, 172}, {80, 60}, 8);
      },
      [](Vector2 p, float) { return (static_cast<int>(p.y) / 12) % 2 ? Sdf::Hex(0xb07a3c) : Sdf::Hex(0x946228); });
  for (float angle : {-150.0f, -110.0f, -70.0f, -30.0f, 10.0f}) {
    float rad = angle * 3.14159f / 180.0f;
    // With y downwards, negative angles point up. The added 20 lowers each tip so the leaves
    // droop: at -110 degrees the tip is near y 40, at 10 degrees near y 85.
    Vector2 tip{80 + 60 * std::cos(rad), 58 + 40 * std::sin(rad) + 20};
    pp.FillColor([&](Vector2 p) { return Sdf::Segment(p, {80, 58}, tip, 9); }, Sdf::Hex(0x38b34a));
  }
  pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {74, 66}, 7); }, Sdf::Hex(0x7a4a1c));
  sink.Add("map/palm", pp, {0.5f, 0.0f});
}

void Shell(ArtSink& sink) {
  PixelPainter pp(64, 48);
  // The max cuts the circle at its middle and leaves the upper half, striped in columns of 8
  // pixels.
  pp.Fill(
      [](Vector2 p) {
        return std::max(Sdf::Circle(p, {32, 40}, 28), p.y - 40);
      },
      [](Vector2 p, float) { return (static_cast<int>(p.x) / 8) % 2 ? Sdf::Hex(0xffc2a8) : Sdf::Hex(0xff9f86); });
  sink.Add("map/shell", pp, {0.5f, 0.0f});
}

void Pine(ArtSink& sink) {
  PixelPainter pp(128, 176);
  pp.FillColor([](Vector2 p) { return Sdf::Box(p, {64, 160}, {9, 16}, 3); }, Sdf::Hex(0x6d4a2a));
  // Three tiers from the top down, each 40 pixels lower and 16 wider to each side. A tier's tip
  // rises above the base of the one before, 46 against 70, so painting downwards overlaps them
  // like branches.
  for (int i = 0; i < 3; ++i) {
    float y = 30.0f + 40.0f * static_cast<float>(i);
    float w = 30.0f + 16.0f * static_cast<float>(i);
    std::vector<Vector2> tri{{64, y - 24}, {64 - w, y + 40}, {64 + w, y + 40}};
    pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, tri); }, Sdf::Hex(0x2f7d5b));
    // The snow ends 28 of the tier's 64 pixels down, where the tree is about 0.44 w wide to each
    // side; 0.45 brings the snow just over that edge.
    std::vector<Vector2> cap{{64, y - 24}, {64 - w * 0.45f, y + 4}, {64 + w * 0.45f, y + 4}};
    pp.FillColor([&](Vector2 p) { return Sdf::Polygon(p, cap); }, Sdf::Hex(0xf4fbff));
  }
  sink.Add("map/pine", pp, {0.5f, 0.0f});
}

void Snowman(ArtSink& sink) {
  PixelPainter pp(96, 128);
  // Each ball is y and radius. The head comes second and overlaps the body by 8 pixels.
  for (const auto& ball : std::vector<std::array<float, 2>>{{92, 30}, {48, 22}}) {
    const float y = ball[0], r = ball[1];
    pp.Fill(
        [&](Vector2 p) {
          return Sdf::Circle(p, {48, y}, r);
        },
        [&](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xffffff), Sdf::Hex(0xc9dcf2), (p.y - y + r) / (2 * r)); });
  }
  for (float x : {41.0f, 55.0f})
    pp.FillColor([&](Vector2 p) { return Sdf::Circle(p, {x, 44}, 3); }, Sdf::Hex(0x1b1733));
  pp.FillColor([](Vector2 p) { return Sdf::Polygon(p, {{48, 50}, {48, 56}, {66, 54}}); }, Sdf::Hex(0xff8a1f));
  pp.FillColor([](Vector2 p) { return Sdf::Box(p, {48, 24}, {18, 8}, 2); }, Sdf::Hex(0x3b3566));
  sink.Add("map/snowman", pp, {0.5f, 0.0f});
}

void Moon(ArtSink& sink) {
  PixelPainter pp(128, 128);
  pp.Fill(
      [](Vector2 p) {
        return Sdf::Circle(p, {64, 64}, 60);
      },
      [](Vector2 p, float) {
        // The halo's alpha falls evenly from 0.35 at the centre to zero at the circle's edge, so
        // no outline shows.
        float t = (p - Vector2{64, 64}).Magnitude() / 60.0f;
        return Color{1, 0.97f, 0.8f, 0.35f * (1 - t)};
      });
  pp.Fill(
      [](Vector2 p) {
        // The negated circle is cut out of the first. Its centre lies to the upper right, so the
        // crescent that remains faces the lower left.
        return std::max(Sdf::Circle(p, {64, 64}, 40), -Sdf::Circle(p, {82, 52}, 34));
      },
      [](Vector2, float) { return Sdf::Hex(0xfff3b0); });
  sink.Add("map/moon", pp);
}

void PathDot(ArtSink& sink) {
  PixelPainter pp(40, 40);
  pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {20, 22}, 15); }, Sdf::Hex(0x000000, 0.25f), 2);
  pp.Fill(
      [](Vector2 p) {
        return Sdf::Circle(p, {20, 19}, 14);
      },
      [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xfff7de), Sdf::Hex(0xe8c98f), p.y / 36.0f); });
  sink.Add("map/path", pp);
}

void AvatarBubble(ArtSink& sink) {
  PixelPainter pp(192, 192);
  const Vector2 c{96, 96};
  pp.Fill([&](Vector2 p) { return Sdf::Circle(p, c, 90); },
          [&](Vector2 p, float d) {
            // The rim value grows over the last 18 pixels: the middle stays at alpha 0.18, halfway
            // it is 0.43 and at the edge 0.68, which makes the bubble look hollow.
            float rim = std::clamp(1.0f + d / 18.0f, 0.0f, 1.0f);
            (void)p;
            return Color{0.75f, 0.92f, 1.0f, 0.18f + 0.5f * rim};
          });
  pp.Fill(
      [&](Vector2 p) {
        return Sdf::Ellipse(p, {62, 50}, 24, 12);
      },
      [](Vector2, float) {
        return Color{1, 1, 1, 0.8f};
      },
      3);
  sink.Add("map/avatar_bubble", pp);
}

void Title(ArtSink& sink) {
  // The ribbon behind the game's name on the home screen.
  PixelPainter pp(256, 96);
  pp.FillColor([](Vector2 p) { return Sdf::Box(p, {128, 52}, {120, 38}, 30); }, Sdf::Hex(0x000000, 0.25f), 4);
  pp.Fill(
      [](Vector2 p) {
        return Sdf::Box(p, {128, 46}, {120, 38}, 30);
      },
      [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xff7ac0), Sdf::Hex(0xd93d8c), p.y / 90.0f); });
  sink.Add("home/ribbon", pp);
}

// The greyed heart of a life counter at no lives, and the greyed buy mark of a full one.
void Greyed(ArtSink& sink) {
  {
    // The same heart shapes as ui/heart in greys, so the two can be swapped without a shift.
    PixelPainter pp(64, 64);
    pp.FillColor([](Vector2 p) { return Sdf::Heart(p, {32, 30}, 27) - 2; }, Sdf::Hex(0x45405e));
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Heart(p, {32, 30}, 27);
        },
        [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xb3aec8), Sdf::Hex(0x7d7796), p.y / 60.0f); });
    sink.Add("map/heart_off", pp);
  }
  {
    PixelPainter pp(64, 64);
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {32, 32}, 28); }, Sdf::Hex(0xffffff, 0.9f));
    pp.FillColor([](Vector2 p) { return Sdf::Circle(p, {32, 32}, 24); }, Sdf::Hex(0x9b96ad));
    pp.FillColor(
        [](Vector2 p) {
          return std::min(Sdf::Box(p, {32, 32}, {14, 4}, 2), Sdf::Box(p, {32, 32}, {4, 14}, 2));
        },
        Sdf::Hex(0xffffff));
    sink.Add("map/plus_off", pp);
  }
}

// Coin piles of growing size for the shop's packs, its ribbons and the discount badge.
void Shop(ArtSink& sink) {
  for (int size = 0; size < 6; ++size) {
    PixelPainter pp(160, 160);
    // The six piles hold 1, 3, 5, 7, 9 and 11 coins.
    const int coins = 1 + size * 2;
    for (int i = 0; i < coins; ++i) {
      const float row = static_cast<float>(i % 4);
      // Column and row repeat after 3 and 4 coins, so the pile looks uneven yet comes out the same
      // on each run. In size 3, coin 5 has column 2, row 1 and layer 1, which puts it at x 80 + 32
      // + 10 = 122 and y 118 - 16 - 10 = 92.
      const float x = 80.0f + (static_cast<float>(i % 3) - 1.0f) * (14.0f + 6.0f * static_cast<float>(size)) +
                      (i / 3 % 2 ? 10.0f : -6.0f);
      const int layer = i / 4;  // four coins to a layer of the pile
      const float y = 118.0f - row * 16.0f - static_cast<float>(layer) * 10.0f;
      const Vector2 c{x, y};
      pp.FillColor([&](Vector2 p) { return Sdf::Ellipse(p, {c.x, c.y + 5}, 34, 15); }, Sdf::Hex(0xb06a00));
      pp.Fill(
          [&](Vector2 p) { return Sdf::Ellipse(p, c, 34, 15); },
          [&](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xfff08a), Sdf::Hex(0xffb21f), (p.y - c.y + 15) / 30.0f); });
      pp.FillColor([&](Vector2 p) { return Sdf::Ring(p, c, 20, 1.5f); }, Sdf::Hex(0xe09400, 0.6f));
    }
    sink.Add("shop/coins" + std::to_string(size), pp);
  }
  for (const auto& ribbon : std::vector<std::tuple<const char*, unsigned, unsigned>>{
           {"shop/ribbon_popular", 0xff8fd0, 0xd93d8c}, {"shop/ribbon_value", 0x9cf06a, 0x2fa33a}}) {
    const unsigned top = std::get<1>(ribbon), bottom = std::get<2>(ribbon);
    PixelPainter pp(192, 48);
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Box(p, {96, 24}, {92, 20}, 12);
        },
        [&](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(top), Sdf::Hex(bottom), p.y / 48.0f); });
    sink.Add(std::get<0>(ribbon), pp);
  }
  PixelPainter badge(96, 96);
  // Twelve points with radii as close as 46 and 38 give a disc with shallow teeth.
  auto pts = Sdf::StarPoints({48, 48}, 46, 38, 12);
  badge.FillColor([&](Vector2 p) { return Sdf::Polygon(p, pts); }, Sdf::Hex(0xe0323a));
  badge.FillColor([](Vector2 p) { return Sdf::Ring(p, {48, 48}, 32, 1.5f); }, Sdf::Hex(0xffffff, 0.7f));
  sink.Add("shop/badge", badge);
}

}  // namespace

void MapArtist::PaintAll(ArtSink& sink) {
  LevelFace(sink, "map/level_current", 0xff8fd0, 0xe0307f);
  LevelFace(sink, "map/level_won", 0x8fd3ff, 0x3a6fe0);
  LevelFace(sink, "map/level_locked", 0xc9c5d8, 0x8a84a3);
  Band(sink, "map/meadow", 0xb8f08a, 0x5fbf4a);
  Band(sink, "map/beach", 0x7fdcff, 0xffe3a0);
  Band(sink, "map/snow", 0xdff2ff, 0xa9cdf0);
  Band(sink, "map/night", 0x1a1f5c, 0x473a8f);
  Tree(sink);
  Flower(sink);
  Palm(sink);
  Shell(sink);
  Pine(sink);
  Snowman(sink);
  Moon(sink);
  PathDot(sink);
  AvatarBubble(sink);
  Title(sink);
  Greyed(sink);
  Shop(sink);
  {
    // A disabled button face, sliced like the popup buttons.
    PixelPainter pp(128, 124);
    // The dark shape reaches y 120 and the face ends at 112, which leaves a lip of 8 pixels below
    // it as the button's thickness.
    pp.FillColor([](Vector2 p) { return Sdf::Box(p, {64, 66}, {60, 54}, 40); }, Sdf::Hex(0x4a4560));
    pp.Fill(
        [](Vector2 p) {
          return Sdf::Box(p, {64, 60}, {58, 52}, 38);
        },
        [](Vector2 p, float) { return Sdf::Mix(Sdf::Hex(0xd2cfe0), Sdf::Hex(0x8f8aa6), (p.y - 8) / 104.0f); });
    sink.Add("map/button_grey", pp);
  }
}

}  // namespace KorrinMirthbay::content
