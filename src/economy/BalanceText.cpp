#include "economy/BalanceText.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace KorrinMirthbay {

std::string BalanceText::Thousands(std::int64_t value) {
  const bool negative = value < 0;
  // Unsigned so that the most negative value has a magnitude too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string BalanceText::Price(std::int32_t hundredths, const std::string& currency) {
  const std::int64_t whole = hundredths / 100;
  const std::int32_t part = std::abs(hundredths % 100);
  char cents[4];
  std::snprintf(cents, sizeof cents, "%02d", part);
  const std::string amount = (hundredths < 0 && whole == 0 ? "-" : "") + Thousands(whole) + "." + cents;
  if (currency == "USD") return "$" + amount;
  if (currency == "EUR") return "\u20ac" + amount;
  if (currency == "GBP") return "\u00a3" + amount;
  return amount + " " + currency;
}

std::string BalanceText::Countdown(NextLifeTime::Ticks span) {
  using namespace std::chrono;
  // The minutes and seconds components of the span; a negative span shows them unsigned.
  const auto total = duration_cast<seconds>(span).count();
  const long long magnitude = total < 0 ? -total : total;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", (magnitude / 60) % 60, magnitude % 60);
  return text;
}

}  // namespace KorrinMirthbay
