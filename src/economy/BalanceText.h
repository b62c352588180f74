#pragma once
// How the balances read on screen: whole numbers with the language's thousands separators
// ("12,500", "12.500") and the time to the next life as minutes and seconds ("05:07"; hours
// are not shown). Both stay texts of the language, so a switch rewrites them.
#include <cstdint>
#include <string>

#include "core/NextLifeTime.h"
#include "engine/LocalizedText.h"

namespace KorrinMirthbay {

class BalanceText {
public:
  BalanceText() = delete;
  static engine::LocalizedText Thousands(std::int64_t value);
  static engine::LocalizedText Countdown(NextLifeTime::Ticks span);
};

}  // namespace KorrinMirthbay
