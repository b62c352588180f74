/*
 * Round-trips a generated image through PackedPixels and through a Texture that holds its pixels
 * packed, comparing every result with the unpacked original. Pattern makes the image and Cut
 * copies out the expected rectangle, both in row-major order. The first test exercises Pack,
 * CopyRegion and Unpack directly at several sizes. The second takes one texture through packing,
 * reading, writing and packing again, so its steps depend on their order. Both skip where
 * PackedPixels is not available.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PackedPixels.h"

namespace engine {
namespace {

// Pixels that differ from their neighbours in every channel, with transparent patches, so that
// a pixel read from the wrong place or tile shows.
std::vector<Rgba8> Pattern(int width, int height) {
  std::vector<Rgba8> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Patches are 7 x 5 pixels: (6, 6) gives 0 + 1, so it is coloured, {24, 32, 0, 140}. Alpha
      // outside the clear patches stays within 128 to 255.
      const bool clear = (x / 7 + y / 5) % 4 == 0;
      pixels[static_cast<std::size_t>(y) * width + x] =
          clear ? Rgba8{}
                : Rgba8{static_cast<std::uint8_t>(x * 3 + y), static_cast<std::uint8_t>(y * 5 + x / 3),
                        static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(128 + (x + y) % 128)};
    }
  }
  return pixels;
}

// The rectangle must lie inside the image, since nothing is clamped here.
std::vector<Rgba8> Cut(const std::vector<Rgba8>& pixels, int width, RectInt r) {
  std::vector<Rgba8> out;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) out.push_back(pixels[static_cast<std::size_t>(y) * width + x]);
  }
  return out;
}

TEST(PackedPixelsTest, RegionsAndWholeImagesComeBackExactly) {
  if (!PackedPixels::Available()) GTEST_SKIP() << "this build packs nothing";
  struct Size {
    int width, height;
  };
  // One pixel, one tile exactly, ragged edge tiles, more tiles than are kept inflated.
  for (const Size size : {Size{1, 1}, Size{64, 64}, Size{130, 65}, Size{700, 450}}) {
    const std::vector<Rgba8> pixels = Pattern(size.width, size.height);
    const auto packed = PackedPixels::Pack(size.width, size.height, pixels.data());
    ASSERT_NE(packed, nullptr);
    // At 130 x 65 the third region is {43, 16, 65, 33}. Rounding its size up keeps it one pixel
    // wide and high for the 1 x 1 image.
    const RectInt regions[] = {
        {0, 0, size.width, size.height},
        {size.width - 1, size.height - 1, 1, 1},
        {size.width / 3, size.height / 4, (size.width + 1) / 2, (size.height + 1) / 2},  // across tile edges
        {0, size.height / 2, size.width, 1},
    };
    for (const RectInt& r : regions) {
      std::vector<Rgba8> out(static_cast<std::size_t>(r.width) * r.height);
      packed->CopyRegion(r, out.data());
      EXPECT_EQ(out, Cut(pixels, size.width, r)) << size.width << "x" << size.height << " at " << r.x << "," << r.y;
    }
    std::vector<Rgba8> whole(pixels.size());
    packed->Unpack(whole.data());
    EXPECT_EQ(whole, pixels) << size.width << "x" << size.height;
  }
}

// A texture held packed reads the same through every path, and writing to it unpacks it for good.
TEST(PackedPixelsTest, APackedTextureReadsAndWritesAsBefore) {
  if (!PackedPixels::Available()) GTEST_SKIP() << "this build packs nothing";
  const std::vector<Rgba8> pixels = Pattern(300, 200);
  Texture texture(300, 200, pixels);
  const std::uint64_t stamp = texture.Stamp();
  ASSERT_TRUE(texture.Pack());
  EXPECT_TRUE(texture.IsPacked());
  EXPECT_TRUE(texture.HasPixels());
  EXPECT_EQ(texture.Stamp(), stamp) << "the same pixels, only held otherwise";
  EXPECT_EQ(texture.GetPixel(123, 77), pixels[77 * 300 + 123]);
  std::vector<Rgba8> region;
  // Columns 250 to 349 are cut at 300 and rows 150 to 249 at 200, which leaves 50 x 50.
  EXPECT_EQ(texture.CopyRegion({250, 150, 100, 100}, region), (RectInt{250, 150, 50, 50})) << "clamped";
  EXPECT_EQ(region, Cut(pixels, 300, {250, 150, 50, 50}));
  EXPECT_TRUE(texture.IsPacked()) << "regions are read without unpacking";

  // Only const members can be called through this reference, so taking the pixels here is a read,
  // not a write.
  const Texture& reader = texture;
  EXPECT_EQ(std::vector<Rgba8>(reader.Pixels(), reader.Pixels() + pixels.size()), pixels);
  ASSERT_TRUE(texture.Pack()) << "packed again without compressing again";
  texture.SetPixel(5, 6, {1, 2, 3, 4});
  EXPECT_FALSE(texture.IsPacked());
  EXPECT_NE(texture.Stamp(), stamp);
  ASSERT_TRUE(texture.Pack());
  EXPECT_EQ(texture.GetPixel(5, 6), (Rgba8{1, 2, 3, 4})) << "a write survives packing";
  // The neighbour shows that the write changed one pixel and kept the rest.
  EXPECT_EQ(texture.GetPixel(6, 6), pixels[6 * 300 + 6]);

  EXPECT_FALSE(Texture::SizeOnly(300, 200)->Pack()) << "nothing to pack";
}

}  // namespace
}  // namespace engine
