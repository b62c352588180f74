/*
 * Pins the numeric values behind the bubble enums, the membership check and the lower-case names,
 * so that reordering or renumbering an enum fails here.
 */
#include <gtest/gtest.h>

#include "core/BubbleTypes.h"

namespace KorrinMirthbay {
namespace {

TEST(BubbleTypesTest, ValuesAndDeclaredOrder) {
  EXPECT_EQ(ToInt(kColorBubbleTypes.front()), 1);
  EXPECT_EQ(ToInt(kColorBubbleTypes.back()), 6);
  // With 1 at the front, 6 at the back and steps of one, the list must hold exactly six colours.
  // Writing i + 1 < size() avoids the unsigned wrap of size() - 1 on an empty list.
  for (std::size_t i = 0; i + 1 < kColorBubbleTypes.size(); ++i) {
    EXPECT_EQ(ToInt(kColorBubbleTypes[i]) + 1, ToInt(kColorBubbleTypes[i + 1]));
  }
  EXPECT_EQ(ToInt(BlockerBubbleType::StickyBubble), 3);
  EXPECT_EQ(ToInt(BrushType::ZeriZediBubble), 6);
  EXPECT_EQ(ToInt(BrushType::Empty), 7);
  EXPECT_EQ(ToInt(RandomBubbleType::Random6), 5);
  // The board piece and the bought booster share a name but not a value.
  EXPECT_EQ(ToInt(BoosterBubbleType::HorizontalBomb), 1);
  EXPECT_EQ(ToInt(PurchasableBoosterBubbleType::HorizontalBomb), 2);
}

TEST(BubbleTypesTest, NoColourZeroOrAboveSix) {
  for (int value : {0, 7, 8, 9, -1}) EXPECT_FALSE(IsMemberOf(value, kColorBubbleTypes)) << value;
  for (int value = 1; value <= 6; ++value) EXPECT_TRUE(IsMemberOf(value, kColorBubbleTypes)) << value;
}

TEST(BubbleTypesTest, LowerCaseNames) {
  EXPECT_EQ(ToLowerName(ColorBubbleType::Red), "red");
  EXPECT_EQ(ToLowerName(ColorBubbleType::White), "white");
  EXPECT_EQ(ToLowerName(RandomBubbleType::Random1), "random1");
  EXPECT_EQ(ToLowerName(CoverType::Cloud), "cloud");
  // A value outside the enum gives an empty name.
  EXPECT_EQ(ToLowerName(static_cast<ColorBubbleType>(0)), "");
}

}  // namespace
}  // namespace KorrinMirthbay
