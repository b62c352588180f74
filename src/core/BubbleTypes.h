#pragma once
// The kinds of board piece, cover, collectable, booster and colour slot. Tile codes and the
// progress store hold their integer values; iteration goes in ascending value. Leaf header:
// keep it free of anything heavy so that the level model can include it.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/BoosterKinds.h"

namespace KorrinMirthbay {

// There is no colour 0: tile digits 0 and 7-9 name no colour.
enum class ColorBubbleType : std::int32_t { Blue = 1, Green = 2, Orange = 3, Purple = 4, Red = 5, White = 6 };
enum class BoosterBubbleType : std::int32_t { Bomb = 0, HorizontalBomb = 1, ColorBomb = 2 };
// A prism takes the colour of the first shot that lands against it, and so do the prisms
// joined to it.
enum class BlockerBubbleType : std::int32_t { Stone = 0, IronBubble = 1, VoidBubble = 2, StickyBubble = 3, Prism = 4 };
enum class CoverType : std::int32_t { None = 0, Ice = 1, Cloud = 2 };
enum class CollectableBubbleType : std::int32_t { Fish = 0 };
enum class RandomBubbleType : std::int32_t {
  Random1 = 0,
  Random2 = 1,
  Random3 = 2,
  Random4 = 3,
  Random5 = 4,
  Random6 = 5
};
// What a board piece is, answered by every piece (Bubble::Kind) so that the game tells kinds
// apart without casting. Plain is a piece with the base behaviour only (test stand-ins).
enum class PieceKind : std::uint8_t {
  Plain,
  Color,
  ZeriZedi,
  Booster,
  Blocker,
  Collectable,
  Energy,
  PurchasableBooster
};
// The tens digit of a tile code.
enum class BrushType : std::int32_t {
  Bubble = 0,
  RandomBubble = 1,
  Booster = 2,
  Blocker = 3,
  Cover = 4,
  Collectable = 5,
  ZeriZediBubble = 6,
  Empty = 7
};

// Every member of each enumeration in declared (ascending) order.
inline constexpr std::array<ColorBubbleType, 6> kColorBubbleTypes = {ColorBubbleType::Blue,   ColorBubbleType::Green,
                                                                     ColorBubbleType::Orange, ColorBubbleType::Purple,
                                                                     ColorBubbleType::Red,    ColorBubbleType::White};
inline constexpr std::array<BoosterBubbleType, 3> kBoosterBubbleTypes = {
    BoosterBubbleType::Bomb, BoosterBubbleType::HorizontalBomb, BoosterBubbleType::ColorBomb};
inline constexpr std::array<BlockerBubbleType, 5> kBlockerBubbleTypes = {
    BlockerBubbleType::Stone, BlockerBubbleType::IronBubble, BlockerBubbleType::VoidBubble,
    BlockerBubbleType::StickyBubble, BlockerBubbleType::Prism};
inline constexpr std::array<CoverType, 3> kCoverTypes = {CoverType::None, CoverType::Ice, CoverType::Cloud};
inline constexpr std::array<CollectableBubbleType, 1> kCollectableBubbleTypes = {CollectableBubbleType::Fish};
inline constexpr std::array<RandomBubbleType, 6> kRandomBubbleTypes = {
    RandomBubbleType::Random1, RandomBubbleType::Random2, RandomBubbleType::Random3,
    RandomBubbleType::Random4, RandomBubbleType::Random5, RandomBubbleType::Random6};
inline constexpr std::array<BrushType, 8> kBrushTypes = {
    BrushType::Bubble, BrushType::RandomBubble, BrushType::Booster,        BrushType::Blocker,
    BrushType::Cover,  BrushType::Collectable,  BrushType::ZeriZediBubble, BrushType::Empty};

template <typename E>
constexpr std::int32_t ToInt(E value) {
  return static_cast<std::int32_t>(value);
}

// True when the integer is the value of a member of E (tile digits and stored values are checked
// with this before they are cast).
template <typename E, std::size_t N>
constexpr bool IsMemberOf(std::int32_t value, const std::array<E, N>& members) {
  for (E member : members) {
    if (ToInt(member) == value) return true;
  }
  return false;
}

// Member names in lower case, the text a description uses for a colour or slot ("red",
// "random1"). An integer that names no member gives "".
constexpr std::string_view ToLowerName(ColorBubbleType value) {
  switch (value) {
    case ColorBubbleType::Blue: return "blue";
    case ColorBubbleType::Green: return "green";
    case ColorBubbleType::Orange: return "orange";
    case ColorBubbleType::Purple: return "purple";
    case ColorBubbleType::Red: return "red";
    case ColorBubbleType::White: return "white";
  }
  return "";
}

constexpr std::string_view ToLowerName(BoosterBubbleType value) {
  switch (value) {
    case BoosterBubbleType::Bomb: return "bomb";
    case BoosterBubbleType::HorizontalBomb: return "horizontalbomb";
    case BoosterBubbleType::ColorBomb: return "colorbomb";
  }
  return "";
}

constexpr std::string_view ToLowerName(BlockerBubbleType value) {
  switch (value) {
    case BlockerBubbleType::Stone: return "stone";
    case BlockerBubbleType::IronBubble: return "ironbubble";
    case BlockerBubbleType::VoidBubble: return "voidbubble";
    case BlockerBubbleType::StickyBubble: return "stickybubble";
    case BlockerBubbleType::Prism: return "prism";
  }
  return "";
}

constexpr std::string_view ToLowerName(CoverType value) {
  switch (value) {
    case CoverType::None: return "none";
    case CoverType::Ice: return "ice";
    case CoverType::Cloud: return "cloud";
  }
  return "";
}

constexpr std::string_view ToLowerName(CollectableBubbleType value) {
  switch (value) {
    case CollectableBubbleType::Fish: return "fish";
  }
  return "";
}

constexpr std::string_view ToLowerName(RandomBubbleType value) {
  switch (value) {
    case RandomBubbleType::Random1: return "random1";
    case RandomBubbleType::Random2: return "random2";
    case RandomBubbleType::Random3: return "random3";
    case RandomBubbleType::Random4: return "random4";
    case RandomBubbleType::Random5: return "random5";
    case RandomBubbleType::Random6: return "random6";
  }
  return "";
}

constexpr std::string_view ToLowerName(BrushType value) {
  switch (value) {
    case BrushType::Bubble: return "bubble";
    case BrushType::RandomBubble: return "randombubble";
    case BrushType::Booster: return "booster";
    case BrushType::Blocker: return "blocker";
    case BrushType::Cover: return "cover";
    case BrushType::Collectable: return "collectable";
    case BrushType::ZeriZediBubble: return "zerizedibubble";
    case BrushType::Empty: return "empty";
  }
  return "";
}

}  // namespace KorrinMirthbay
