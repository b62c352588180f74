#pragma once
// The boosters the player buys and fires from the buttons under the board, one row per kind:
// everything that tells one kind from another. The offers, the in-game buttons, the pieces and
// their pools, the configuration and the level reader read this table, so a new kind is a new
// member and row here, its art, and its column on the POWERUPS line of the level texts.
// Leaf header: the level model and the store keys include it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/localization/LocalizedText.h"

namespace KorrinMirthbay {

// The progress store and the button names ("BoosterButton2") hold these values; HorizontalBomb
// here (2) is not the board piece of the same name.
enum class PurchasableBoosterBubbleType : std::int32_t {
  SuperAim = 0,
  RainbowBubble = 1,
  HorizontalBomb = 2,
  CircleBomb = 3
};

// What firing a booster does.
enum class BoosterEffect : std::uint8_t {
  SuperAim,        // a longer aiming guide for the next shot; no piece is shot
  Rainbow,         // a piece that takes out the colour group it touches
  HorizontalBomb,  // a piece that takes out the row it touches
  CircleBomb       // a piece that takes out the pieces around it
};

struct BoosterKind {
  PurchasableBoosterBubbleType Type;
  BoosterEffect Effect;
  std::string_view Name;       // lower case, in pool and piece names
  const char* Title;           // what the offer calls it: a catalog key
  const char* Description;     // what the offer says it does: a catalog key
  std::string_view ButtonArt;  // the picture on the in-game button and the offers
  std::string_view PieceArt;   // the piece it puts in the shooter; "" when it shoots none
  std::string_view PriceKey;   // the game configuration's key of its price in coins
  std::string_view AmountKey;  // the game configuration's key of how many one purchase gives
  std::string_view LevelKey;   // its key in the description `levels parse` prints
  std::size_t LevelColumn;     // its place on a level text's POWERUPS line
};

// In value order: row i describes the kind of value i.
inline constexpr auto kBoosterKinds = std::to_array<BoosterKind>({
    {PurchasableBoosterBubbleType::SuperAim, BoosterEffect::SuperAim, "superaim", engine::TrNoop("Super aim"),
     engine::TrNoop("Lengthens your shooting line"), "ui/booster_superaim", "", "SuperAimBoosterPrice",
     "SuperAimBoosterAmount", "IsSuperAimAvailable", 0},
    {PurchasableBoosterBubbleType::RainbowBubble, BoosterEffect::Rainbow, "rainbowbubble",
     engine::TrNoop("Rainbow bubble"), engine::TrNoop("Matches with any bubble"), "ui/booster_rainbow", "piece/rainbow",
     "RainbowBubbleBoosterPrice", "RainbowBubbleBoosterAmount", "IsRainbowBombAvailable", 1},
    {PurchasableBoosterBubbleType::HorizontalBomb, BoosterEffect::HorizontalBomb, "horizontalbomb",
     engine::TrNoop("Horizontal bomb"), engine::TrNoop("Destroys the entire row touched"), "ui/booster_hbomb",
     "piece/bomb_horizontal", "HorizontalBombBoosterPrice", "HorizontalBombBoosterAmount", "IsHorizontalBombAvailable",
     2},
    {PurchasableBoosterBubbleType::CircleBomb, BoosterEffect::CircleBomb, "circlebomb", engine::TrNoop("Circle bomb"),
     engine::TrNoop("Destroys the circle around the touched row"), "ui/booster_circlebomb", "piece/circle_bomb",
     "CircleBombBoosterPrice", "CircleBombBoosterAmount", "IsCircleBombAvailable", 3},
});

inline constexpr std::size_t kBoosterKindCount = kBoosterKinds.size();

constexpr bool BoosterRowsAreInValueOrder() {
  for (std::size_t i = 0; i < kBoosterKindCount; ++i) {
    if (static_cast<std::size_t>(kBoosterKinds[i].Type) != i) return false;
  }
  return true;
}
static_assert(BoosterRowsAreInValueOrder(), "row i of kBoosterKinds must describe the kind of value i");

// The row of a kind. The type is one of the table's (the store's values are checked before cast).
constexpr const BoosterKind& BoosterKindOf(PurchasableBoosterBubbleType type) {
  return kBoosterKinds[static_cast<std::size_t>(type)];
}

// Every kind, in value order.
inline constexpr std::array<PurchasableBoosterBubbleType, kBoosterKindCount> kPurchasableBoosterBubbleTypes = [] {
  std::array<PurchasableBoosterBubbleType, kBoosterKindCount> types{};
  for (std::size_t i = 0; i < kBoosterKindCount; ++i) types[i] = kBoosterKinds[i].Type;
  return types;
}();

// A level text's POWERUPS line had four columns when the format was fixed: those are required;
// a column for a kind added since may be left out, which offers that kind.
inline constexpr std::size_t kRequiredPowerupsColumns = 4;

constexpr std::string_view ToLowerName(PurchasableBoosterBubbleType value) {
  const auto index = static_cast<std::size_t>(value);
  return index < kBoosterKindCount ? kBoosterKinds[index].Name : std::string_view{};
}

}  // namespace KorrinMirthbay
