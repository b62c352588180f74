/*
 * Passes both values to the engine's localized text; the countdown first truncates to whole
 * seconds, so 59.9 becomes 59.
 */
#include "economy/BalanceText.h"

#include <chrono>

namespace KorrinMirthbay {

engine::LocalizedText BalanceText::Thousands(std::int64_t value) { return engine::LocalizedText::Number(value); }

engine::LocalizedText BalanceText::Countdown(NextLifeTime::Ticks span) {
  return engine::LocalizedText::Countdown(std::chrono::duration_cast<std::chrono::seconds>(span).count());
}

}  // namespace KorrinMirthbay
