#pragma once
// How the balances read on screen: whole numbers with thousands separators ("12,500") and
// the time to the next life as minutes and seconds ("05:07"; hours are not shown).
#include <cstdint>
#include <string>

#include "core/NextLifeTime.h"

namespace KorrinMirthbay {

class BalanceText {
public:
  BalanceText() = delete;
  static std::string Thousands(std::int64_t value);
  static std::string Countdown(NextLifeTime::Ticks span);
};

}  // namespace KorrinMirthbay
