#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/render/OffscreenBackend.h"

namespace engine {
namespace {

// Smooth colour ramps with a soft-edged disc of alpha, so that two good filters agree closely.
std::shared_ptr<Texture> Ramp(int size) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - size / 2.0f;
      const float dy = y + 0.5f - size / 2.0f;
      const float edge = std::clamp((size * 0.45f - std::sqrt(dx * dx + dy * dy)) / 4.0f, 0.0f, 1.0f);
      t->SetPixel(x, y,
                  {static_cast<std::uint8_t>(x * 255 / size), static_cast<std::uint8_t>(y * 255 / size), 160,
                   static_cast<std::uint8_t>(edge * 255)});
    }
  }
  return t;
}

DrawCommand Quad(const Texture& t, Vector2 at, Vector2 size) {
  DrawCommand c;
  c.texture = &t;
  c.textureStamp = t.Stamp();
  c.source = {0, 0, t.Width(), t.Height()};
  c.position = at;
  c.size = size;
  return c;
}

void Frame(OffscreenBackend& b, const DrawCommand& c) {
  b.BeginRecording(Color::FromRgba8(30, 60, 90, 255));
  b.Draw(c);
  b.ExecuteRecording();
}

TEST(RenderSizedCopyTest, CopiesLookLikeTheRenderersOwnStretch) {
  auto texture = Ramp(64);
  struct Case {
    const char* what;
    Vector2 size;
    bool flipX, flipY;
    Rgba8 colour;
    std::size_t copies;  // a lasting tint is baked into a copy of its own
  };
  const Case cases[] = {
      {"shrunk", {40, 36}, false, false, {255, 255, 255, 255}, 1},
      {"grown", {90, 100}, false, false, {255, 255, 255, 255}, 1},
      {"mirrored", {50, 50}, true, false, {255, 255, 255, 255}, 1},
      {"upside down", {50, 50}, false, true, {255, 255, 255, 255}, 1},
      {"tinted and faded", {46, 46}, true, true, {255, 128, 64, 140}, 2},
      {"tinted at its own size", {64, 64}, false, false, {90, 200, 255, 255}, 1},
  };
  for (const Case& k : cases) {
    OffscreenBackend direct(120, 120);
    direct.EnableSizedCopies(false);
    OffscreenBackend sized(120, 120);
    ASSERT_TRUE(sized.UsesSizedCopies());
    DrawCommand c = Quad(*texture, {60, 60}, k.size);
    c.flipX = k.flipX;
    c.flipY = k.flipY;
    c.color = k.colour;
    Frame(direct, c);
    for (int frame = 0; frame < 3; ++frame) Frame(sized, c);  // first sightings go to the renderer
    EXPECT_EQ(sized.SizedCopyCount(), k.copies) << k.what;
    int worst = 0;
    long total = 0;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 120; ++x) {
        const Rgba8 a = direct.ReadPixel(x, y);
        const Rgba8 b = sized.ReadPixel(x, y);
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        worst = std::max(worst, d);
        total += d;
      }
    }
    EXPECT_LE(worst, 16) << k.what;
    EXPECT_LE(total / (120.0 * 120.0), 0.5) << k.what;
    // Mirroring really happened: the red ramp rises to the right unless flipped.
    const Rgba8 left = sized.ReadPixel(60 - 10, 60);
    const Rgba8 right = sized.ReadPixel(60 + 10, 60);
    EXPECT_EQ(left.r < right.r, !k.flipX) << k.what;
  }
}

// A fade moves on every frame: it is blended from the one untinted copy, not baked per frame.
TEST(RenderSizedCopyTest, AFadeDrawsFromOneCopy) {
  auto texture = Ramp(64);
  OffscreenBackend direct(100, 100);
  direct.EnableSizedCopies(false);
  OffscreenBackend sized(100, 100);
  DrawCommand c = Quad(*texture, {50, 50}, {48, 48});
  for (int frame = 0; frame < 12; ++frame) {
    c.color.a = static_cast<std::uint8_t>(250 - frame * 20);
    Frame(direct, c);
    Frame(sized, c);
  }
  EXPECT_EQ(sized.SizedCopyCount(), 1u);
  const Rgba8 a = direct.ReadPixel(50, 50);
  const Rgba8 b = sized.ReadPixel(50, 50);
  EXPECT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 4);
}

TEST(RenderSizedCopyTest, ChangedOrDeadTexturesAreNeverDrawnStale) {
  OffscreenBackend b(60, 60);
  auto texture = std::make_shared<Texture>(16, 16);
  texture->Fill({255, 0, 0, 255});
  const DrawCommand c = Quad(*texture, {30, 30}, {40, 40});
  Frame(b, c);
  Frame(b, c);
  ASSERT_EQ(b.SizedCopyCount(), 1u);
  EXPECT_EQ(b.ReadPixel(30, 30), (Rgba8{255, 0, 0, 255}));

  texture->Fill({0, 0, 255, 255});
  for (int i = 0; i < 3; ++i) {
    Frame(b, Quad(*texture, {30, 30}, {40, 40}));
    EXPECT_EQ(b.ReadPixel(30, 30), (Rgba8{0, 0, 255, 255})) << "frame " << i;
  }
  EXPECT_EQ(b.SizedCopyCount(), 1u);  // the copy of the red pixels is gone

  texture.reset();
  EXPECT_EQ(b.SizedCopyCount(), 0u);
  EXPECT_EQ(b.SizedCopyBytes(), 0u);
}

TEST(RenderSizedCopyTest, CopiesStayWithinTheirBudget) {
  OffscreenBackend b(100, 100);
  auto texture = Ramp(32);
  const std::size_t oneCopy = 25 * 25 * 4;
  b.SetSizedCopyBudget(oneCopy * 3);
  // Ten regions drawn in turn, each twice so that each gets a copy.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 10; ++i) {
      DrawCommand c = Quad(*texture, {50, 50}, {25, 25});
      c.source = {i, 0, 20, 20};
      Frame(b, c);
      Frame(b, c);
      EXPECT_LE(b.SizedCopyBytes(), oneCopy * 3);
    }
  }
  EXPECT_EQ(b.SizedCopyCount(), 3u);
  // Drawing at the source's own size needs no copy at all.
  OffscreenBackend plain(100, 100);
  for (int i = 0; i < 3; ++i) Frame(plain, Quad(*texture, {50, 50}, {32, 32}));
  EXPECT_EQ(plain.SizedCopyCount(), 0u);
}

// A page too big to copy whole is drawn region by region: each draw must look as it would from
// a texture holding the region alone, whatever surrounds it on the page, held packed or not,
// and follow changes.
TEST(RenderSizedCopyTest, RegionsOfALargePageDrawAsTheirOwnTextureWould) {
  auto alone = Ramp(64);
  auto page = std::make_shared<Texture>(1200, 1200);
  page->Fill({255, 0, 255, 255});  // loud neighbours, so that any bleeding shows
  const RectInt region{500, 600, 64, 64};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) page->SetPixel(region.x + x, region.y + y, alone->GetPixel(x, y));
  }
  struct Case {
    const char* what;
    Vector2 size;
    float rotation;
    bool flipX;
  };
  const Case cases[] = {
      {"as it is", {64, 64}, 0.0f, false},
      {"stretched", {90, 70}, 0.0f, false},
      {"turned", {64, 64}, 30.0f, false},
      {"turned, shrunk and mirrored", {40, 50}, -75.0f, true},
  };
  struct Holding {
    const char* what;
    bool packed;
    bool copies;
  };
  for (const Holding& h : {Holding{"unpacked", false, false}, Holding{"packed", true, false},
                           Holding{"packed, drawn from resized copies", true, true}}) {
    for (const Case& k : cases) {
      if (h.packed) {
        ASSERT_TRUE(page->Pack());
      }
      OffscreenBackend fromAlone(120, 120);
      OffscreenBackend fromPage(120, 120);
      fromAlone.EnableSizedCopies(h.copies);
      fromPage.EnableSizedCopies(h.copies);
      DrawCommand a = Quad(*alone, {60, 60}, k.size);
      a.rotation = k.rotation;
      a.flipX = k.flipX;
      DrawCommand p = a;
      p.texture = page.get();
      p.textureStamp = page->Stamp();
      p.source = region;
      for (int frame = 0; frame < 3; ++frame) {  // first sightings go to the renderer
        Frame(fromAlone, a);
        Frame(fromPage, p);
      }
      EXPECT_EQ(page->IsPacked(), h.packed) << "drawing leaves the page as it was held";
      int worst = 0;
      for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
          const Rgba8 u = fromAlone.ReadPixel(x, y);
          const Rgba8 v = fromPage.ReadPixel(x, y);
          worst = std::max({worst, std::abs(u.r - v.r), std::abs(u.g - v.g), std::abs(u.b - v.b)});
        }
      }
      EXPECT_EQ(worst, 0) << k.what << ", " << h.what;

      // New pixels on the page are drawn, never the region as first copied.
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) page->SetPixel(region.x + x, region.y + y, {0, 255, 0, 255});
      }
      EXPECT_FALSE(page->IsPacked()) << "written pixels are no longer packed";
      p.textureStamp = page->Stamp();
      Frame(fromPage, p);
      EXPECT_EQ(fromPage.ReadPixel(60, 60), (Rgba8{0, 255, 0, 255})) << k.what << ", " << h.what;
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) page->SetPixel(region.x + x, region.y + y, alone->GetPixel(x, y));
      }
    }
  }
}

}  // namespace
}  // namespace engine
