#pragma once
// A text to show in the player's language: an English key looked up in the current
// language's catalog, with arguments put in for "{0}", "{1}", ... after the lookup, so a
// translation can move them. Numbers, prices and countdowns among the arguments are
// formatted for the language. A text keeps what it was made from, not the result, so it
// reads again in the new language the moment the player switches.
//
// Keys are written only through Tr("..."), TrPlural("...", "...", n) and TrNoop("...") (for a
// key kept in a constant), the names the extraction script looks for, so every key in the code
// reaches the catalog template.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class LocalizedText {
public:
  // Empty text.
  LocalizedText() = default;

  // A text shown as it is in every language (a player's name, a level's own error).
  static LocalizedText Verbatim(std::string text);
  // A whole number with the language's thousands separator ("12,500", "12.500", "12 500").
  static LocalizedText Number(std::int64_t value);
  // A price in the currency's smallest unit ("599", "USD" -> "$5.99", "5,99 $", "US$ 5,99").
  static LocalizedText Price(std::int64_t minorUnits, std::string currency);
  // Minutes and seconds of a countdown ("05:07"), with the language's separator.
  static LocalizedText Countdown(std::int64_t seconds);

  LocalizedText& Arg(std::string verbatim);
  LocalizedText& Arg(const char* verbatim) { return Arg(std::string(verbatim)); }
  LocalizedText& Arg(std::int64_t number);
  LocalizedText& Arg(int number) { return Arg(static_cast<std::int64_t>(number)); }
  LocalizedText& Arg(LocalizedText nested);

  // The text in the current language.
  std::string Resolve() const;
  bool Empty() const { return kind == Kind::Verbatim && text.empty(); }
  // The English key (or the verbatim text).
  const std::string& Key() const { return text; }
  bool IsTranslated() const { return kind == Kind::Key || kind == Kind::Plural; }

  friend LocalizedText Tr(const char* key);
  friend LocalizedText TrPlural(const char* singular, const char* plural, std::int64_t count);

private:
  enum class Kind { Verbatim, Key, Plural, Number, Price, Countdown };
  LocalizedText(Kind k, std::string t) : kind(k), text(std::move(t)) {}

  Kind kind = Kind::Verbatim;
  std::string text;
  std::string plural;  // the English plural key, or the currency of a price
  std::int64_t count = 0;
  std::vector<std::shared_ptr<const LocalizedText>> args;
};

// A text through the catalog; the key is English and its own translation in English.
LocalizedText Tr(const char* key);
// A text whose form depends on the count, chosen by the language's plural rule.
LocalizedText TrPlural(const char* singular, const char* plural, std::int64_t count);
// Marks a key kept in a constant for the extraction; the constant goes through Tr where shown.
constexpr const char* TrNoop(const char* key) { return key; }

}  // namespace engine
