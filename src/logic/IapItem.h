#pragma once
// One coin pack of the shop.
#include <cstdint>
#include <string>

namespace KorrinMirthbay {

enum class CoinIcon : std::int32_t {
  VerySmall = 0,
  Small = 1,
  MediumSmall = 2,
  MediumLarge = 3,
  Large = 4,
  VeryLarge = 5
};

struct IapItem {
  // Identifies the pack; the game itself does not use it.
  std::string StoreId;
  std::int32_t NumCoins = 0;
  // The price in hundredths of the store's currency (499 is 4.99).
  std::int32_t PriceCents = 0;
  // Percentage shown on a badge; below 1 hides the badge.
  std::int32_t Discount = 0;
  bool MostPopular = false;
  // Shown only when the pack is not the most popular one.
  bool BestValue = false;
  KorrinMirthbay::CoinIcon CoinIcon = KorrinMirthbay::CoinIcon::VerySmall;
};

}  // namespace KorrinMirthbay
