/*
 * Checks that TextureAtlas places images on shared pages and that its sprites point at the right
 * pixels. Images of a single colour make a misplaced region visible from a few pixel reads. The
 * tests follow an image from Add, through the page and region its sprite holds, to lookup by name,
 * cropping with Shrink and drawing on an offscreen screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OffscreenEngine.h"

namespace engine {
namespace {

Texture Filled(int w, int h, Rgba8 colour) {
  return Texture(w, h, std::vector<Rgba8>(static_cast<std::size_t>(w * h), colour));
}

// Edges are half-open, so rectangles that merely touch do not overlap: x 0 to 10 beside x 10 to 15
// fails 10 < 10.
bool Overlap(RectInt a, RectInt b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(RenderAtlasTest, PacksImagesWithoutOverlapAndKeepsTheirPixels) {
  TextureAtlas atlas(128, 2);
  std::vector<SpritePtr> sprites;
  for (int i = 0; i < 40; ++i) {
    // Widths run from 8 to 37 and heights from 8 to 32, so the packer meets mixed shapes. Red is i
    // * 6, at most 234, so it does not wrap and tells the images apart.
    const int w = 8 + (i * 7) % 30;
    const int h = 8 + (i * 11) % 25;
    const auto colour = Rgba8{static_cast<std::uint8_t>(i * 6), 100, static_cast<std::uint8_t>(255 - i), 255};
    sprites.push_back(atlas.Add("img" + std::to_string(i), Filled(w, h, colour), {0.5f, 0.5f}, 50.0f));
    EXPECT_EQ(sprites.back()->Region().width, w);
    EXPECT_EQ(sprites.back()->Region().height, h);
  }
  // The 40 images cover 17935 pixels before padding, more than the 16384 of one 128 x 128 page.
  EXPECT_GT(atlas.PageCount(), 1u);
  EXPECT_LT(atlas.PageCount(), 10u);
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const RectInt r = sprites[i]->Region();
    const Texture& page = *sprites[i]->GetTexture();
    EXPECT_EQ(page.GetPixel(r.x, r.y), page.GetPixel(r.x + r.width - 1, r.y + r.height - 1));
    EXPECT_EQ(page.GetPixel(r.x, r.y).r, static_cast<std::uint8_t>(i * 6));
    // Padding repeats the edge, so filtering at the border never pulls in a neighbour.
    EXPECT_EQ(page.GetPixel(r.x - 1, r.y - 1), page.GetPixel(r.x, r.y));
    for (std::size_t j = 0; j < i; ++j) {
      // Regions are positions within a page, so they can be compared only between sprites on the
      // same page.
      if (sprites[j]->GetTexture() != sprites[i]->GetTexture()) continue;
      EXPECT_FALSE(Overlap(sprites[i]->Region(), sprites[j]->Region())) << i << " and " << j;
    }
  }
  EXPECT_EQ(atlas.Find("img3"), sprites[3]);
  EXPECT_EQ(atlas.Find("missing"), nullptr);
  EXPECT_NEAR(sprites[0]->Size().x, 8 / 50.0f, 1e-6f);
}

TEST(RenderAtlasTest, ShrunkPagesKeepEverySpriteAndOnlyTheUsedPixels) {
  TextureAtlas atlas(256, 2);
  for (int i = 0; i < 12; ++i) {
    atlas.Add("img" + std::to_string(i), Filled(20 + i, 10 + i, {static_cast<std::uint8_t>(i * 20), 50, 60, 255}));
  }
  // The copy keeps the regions as they were before Shrink, to compare with those after it.
  const std::vector<TextureAtlas::Entry> before = atlas.Entries();
  atlas.Shrink();
  ASSERT_EQ(atlas.PageCount(), 1u);
  const Texture& page = *atlas.Page(0);
  // The images cover only 4886 pixels, or 7046 with two pixels of padding on each side, well under
  // half the full page.
  EXPECT_LT(page.Width() * page.Height(), 256 * 256 / 2);
  for (const TextureAtlas::Entry& e : before) {
    const SpritePtr sprite = atlas.Find(e.Name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTexture(), atlas.Page(0)) << e.Name;
    EXPECT_EQ(sprite->Region(), e.Region) << e.Name;
    const RectInt r = e.Region;
    EXPECT_LE(r.x + r.width + 2, page.Width()) << e.Name;  // the padding stays too
    EXPECT_LE(r.y + r.height + 2, page.Height()) << e.Name;
    // This is the outermost padding pixel at the far corner, the first to be lost if the cut were
    // too tight.
    EXPECT_EQ(page.GetPixel(r.x + r.width + 1, r.y + r.height + 1), page.GetPixel(r.x, r.y)) << e.Name;
  }
  // A cut page has no room left: a new image gets a page of its own.
  SpritePtr later = atlas.Add("later", Filled(4, 4, {1, 1, 1, 255}));
  EXPECT_EQ(atlas.PageCount(), 2u);
  EXPECT_NE(later->GetTexture(), atlas.Page(0));
}

TEST(RenderAtlasTest, RejectsDuplicatesAndGivesOversizedImagesTheirOwnPage) {
  TextureAtlas atlas(64, 1);
  atlas.Add("a", Filled(10, 10, {1, 2, 3, 255}));
  EXPECT_THROW(atlas.Add("a", Filled(4, 4, {})), std::invalid_argument);
  // At 100 pixels wide this cannot fit a 64 pixel page.
  SpritePtr big = atlas.Add("big", Filled(100, 30, {9, 9, 9, 255}));
  EXPECT_EQ(big->Region().width, 100);
  SpritePtr after = atlas.Add("after", Filled(10, 10, {5, 5, 5, 255}));
  EXPECT_NE(after->GetTexture(), big->GetTexture());
  // The oversized page does not end the filling of the earlier one: the next small image still
  // joins "a".
  EXPECT_EQ(after->GetTexture(), atlas.Find("a")->GetTexture());
  EXPECT_THROW(Texture(2, 2, std::vector<Rgba8>(3)), std::invalid_argument);
}

TEST(RenderAtlasTest, SpritesFromOnePageDrawTheirOwnRegion) {
  OffscreenEngine rig(100, 100);
  TextureAtlas atlas(64, 2);
  const Rgba8 red{255, 0, 0, 255};
  const Rgba8 blue{0, 0, 255, 255};
  SpritePtr a = atlas.Add("red", Filled(20, 20, red), {0.5f, 0.5f}, 10.0f);
  SpritePtr b = atlas.Add("blue", Filled(20, 20, blue), {0.5f, 0.5f}, 10.0f);
  // Both sprites must share a page, or drawing the whole texture could pass for drawing a region.
  ASSERT_EQ(a->GetTexture(), b->GetTexture());
  GameObject::Create("a")->AddComponent<SpriteRenderer>(a).GetTransform().SetPosition({-2, 0});
  GameObject::Create("b")->AddComponent<SpriteRenderer>(b).GetTransform().SetPosition({2, 0});
  rig.Step();
  EXPECT_EQ(rig.PixelAtWorld({-2, 0}), red);
  EXPECT_EQ(rig.PixelAtWorld({2, 0}), blue);
  // Twenty pixels at 10 per unit make the red sprite 2 units wide, from -3 to -1, so this point
  // lies just inside its top left corner.
  EXPECT_EQ(rig.PixelAtWorld({-2.9f, 0.9f}), red);
}

}  // namespace
}  // namespace engine
