#pragma once
// How the balances read on screen: whole numbers with thousands separators ("12,500") and
// the time to the next life as minutes and seconds ("05:07"; hours are not shown), and prices.
#include <cstdint>
#include <string>

#include "core/NextLifeTime.h"

namespace KorrinMirthbay {

class BalanceText {
public:
  BalanceText() = delete;
  static std::string Thousands(std::int64_t value);
  static std::string Countdown(NextLifeTime::Ticks span);
  // A price in hundredths of the currency, the one way every price reads ("$4.99", "€0.99",
  // "4.99 CHF" for a currency without a sign here).
  static std::string Price(std::int32_t hundredths, const std::string& currency);
};

}  // namespace KorrinMirthbay
