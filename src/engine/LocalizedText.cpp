/*
 * Holds the recipe of a text and turns it into a string on demand. The factory functions store a
 * kind and its data; Resolve asks the current Localization for the wording or the formatted amount
 * and then puts the arguments in. Nothing is cached, so each Resolve follows the language of that
 * moment.
 */
#include "engine/LocalizedText.h"

#include "engine/Localization.h"

namespace engine {

LocalizedText Tr(const char* key) { return {LocalizedText::Kind::Key, key}; }

// The count only picks the form; a text that shows it needs the number as an Arg too.
LocalizedText TrPlural(const char* singular, const char* plural, std::int64_t count) {
  LocalizedText text(LocalizedText::Kind::Plural, singular);
  text.plural = plural;
  text.count = count;
  return text;
}

LocalizedText LocalizedText::Verbatim(std::string value) { return {Kind::Verbatim, std::move(value)}; }

LocalizedText LocalizedText::Number(std::int64_t value) {
  LocalizedText text(Kind::Number, "");
  text.count = value;
  return text;
}

LocalizedText LocalizedText::Price(std::int64_t minorUnits, std::string currency) {
  LocalizedText text(Kind::Price, "");
  text.count = minorUnits;
  // plural doubles as the currency here, as Resolve expects.
  text.plural = std::move(currency);
  return text;
}

LocalizedText LocalizedText::Countdown(std::int64_t seconds) {
  LocalizedText text(Kind::Countdown, "");
  text.count = seconds;
  return text;
}

LocalizedText& LocalizedText::Arg(std::string verbatim) { return Arg(Verbatim(std::move(verbatim))); }

LocalizedText& LocalizedText::Arg(std::int64_t number) { return Arg(Number(number)); }

LocalizedText& LocalizedText::Arg(LocalizedText nested) {
  // The order of the Arg calls sets the numbering, from {0}.
  args.push_back(std::make_shared<const LocalizedText>(std::move(nested)));
  return *this;
}

std::string LocalizedText::Resolve() const {
  const Localization& language = Localization::Current();
  std::string pattern;
  switch (kind) {
    case Kind::Verbatim: pattern = text; break;
    case Kind::Key: pattern = language.Translate(text); break;
    case Kind::Plural: pattern = language.TranslatePlural(text, plural, count); break;
    case Kind::Number: return language.FormatNumber(count);
    case Kind::Price: return language.FormatPrice(count, plural);
    case Kind::Countdown: return language.FormatCountdown(count);
  }
  if (args.empty()) return pattern;
  // "{N}" takes the Nth argument; anything else, a stray brace included, stays as written.
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
    // Accepts one or two characters between the braces, so "{}" is left alone and stoul gets at
    // most 99.
    if (close != std::string::npos && close > i + 1 && close - i <= 3) {
      std::string digits = pattern.substr(i + 1, close - i - 1);
      if (digits.find_first_not_of("0123456789") == std::string::npos) {
        std::size_t n = std::stoul(digits);
        if (n < args.size()) {
          // The argument goes to out, which is not scanned again, so braces inside it are not
          // expanded.
          out += args[n]->Resolve();
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace engine
