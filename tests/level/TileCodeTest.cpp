// Every reader of a tile code goes through TileCode: the kind, colour and cover it decodes,
// negative codes and digits that name nothing included.
#include <gtest/gtest.h>

#include <optional>

#include "level/TileCode.h"

namespace KorrinMirthbay {
namespace {

TEST(TileCodeTest, DecodesKindColourAndCover) {
  using B = BrushType;
  using C = ColorBubbleType;
  const struct Case {
    std::int32_t code;
    std::optional<BrushType> brush;
    std::optional<ColorBubbleType> color;
    bool colorKind;
    std::int32_t cover;
  } cases[] = {
      {0, std::nullopt, std::nullopt, false, 0},      // empty
      {3, B::Bubble, C::Orange, true, 0},             // orange
      {103, B::Bubble, C::Orange, true, 1},           // orange under ice
      {8, B::Bubble, std::nullopt, true, 0},          // a digit that names no colour
      {215, B::RandomBubble, std::nullopt, true, 2},  // random colour under a cloud
      {22, B::Booster, std::nullopt, false, 0},       // colour bomb
      {31, B::Blocker, std::nullopt, false, 0},       // iron
      {45, B::Cover, std::nullopt, false, 0},         // builds nothing
      {50, B::Collectable, std::nullopt, false, 0},   // fish
      {64, B::ZeriZediBubble, C::Purple, true, 0},    // purple carrying a collectable
      {85, B::Empty, std::nullopt, false, 0},         // 70-99 build nothing
      {-3, std::nullopt, std::nullopt, false, 0},     // negative codes name no piece
      {-61, std::nullopt, std::nullopt, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const TileCode tile(c.code);
    EXPECT_EQ(tile.Brush(), c.brush);
    EXPECT_EQ(tile.Color(), c.color);
    EXPECT_EQ(tile.IsColorKind(), c.colorKind);
    EXPECT_EQ(tile.CarriesCollectable(), c.brush == B::ZeriZediBubble);
    if (c.code >= 0) {
      EXPECT_EQ(tile.Cover(), c.cover);
    }
  }
}

}  // namespace
}  // namespace KorrinMirthbay
