/*
 * Maps locale names to shipped language codes, loads a language's catalog, and looks up texts and
 * writes amounts by its conventions. SetLanguage reads and parses a .po file and hands the result
 * to SetCatalog; lookups then go to that catalog and fall back to the English key. Formatting
 * depends on the LanguageInfo copied into info, not on the catalog. Two unsynchronised
 * process-wide variables tie the instances together: the installed pointer that Current() reads,
 * and a counter raised at each switch or installation.
 */
#include "engine/Localization.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace {

// Borrowed, not owned: an installed localization must outlive its Installation. Null means
// Current() answers with its own English instance.
Localization* current = nullptr;
std::uint64_t generation = 1;

// A no-break space: "1 000" never wraps between its groups.
constexpr const char* kNoBreakSpace = "\xC2\xA0";

const LanguageInfo kPseudoInfo{Localization::Pseudo, "Ƥšéúðó", ",", ".", "¤#", "$"};

// Currencies other than the dollar, written the same in every language.
std::string SymbolOf(const std::string& currency, const LanguageInfo& language) {
  if (currency == "USD") return language.DollarSymbol;
  if (currency == "EUR") return "€";
  if (currency == "GBP") return "£";
  if (currency == "JPY" || currency == "CNY") return "¥";
  if (currency == "RUB") return "₽";
  if (currency == "BRL") return "R$";
  // An unlisted currency is shown by its code: 599 of "CHF" reads CHF5.99 in English.
  return currency;
}

int DecimalsOf(const std::string& currency) { return currency == "JPY" ? 0 : 2; }

std::string Grouped(std::uint64_t magnitude, const std::string& separator) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where a multiple of three digits is left: 1234567 has 7 digits, so it
    // falls before indexes 1 and 4, giving 1,234,567. The i > 0 test keeps 123456 from starting
    // with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::uint64_t Magnitude(std::int64_t value) {
  // Unsigned so that the most negative value has a magnitude too.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Accented stand-ins for the ASCII letters, so a text that skipped the catalog shows plainly.
const char* AccentOf(char c) {
  // Indexed by distance from 'a', so the order and the 26 entries must be kept.
  static const char* const lower[26] = {"á", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "í", "ĵ", "ķ", "ĺ", "ɱ",
                                        "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};
  static const char* const upper[26] = {"Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ĺ", "Ṁ",
                                        "Ñ", "Ö", "Þ", "Ǫ", "Ŕ", "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
  if (c >= 'a' && c <= 'z') return lower[c - 'a'];
  if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
  return nullptr;
}

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// English must stay first in Languages(): it is the starting language here and SetCatalog's
// fallback for an unknown code.
Localization::Localization() : info(Languages().front()) {}

Localization& Localization::Current() {
  static Localization english;
  return current ? *current : english;
}

// Installations nest like a stack: each remembers what was current before it, so they have to end
// in reverse order of creation.
Localization::Installation::Installation(Localization& localization) : previous(current), installed(&localization) {
  current = &localization;
  ++generation;
}

Localization::Installation::~Installation() {
  if (current != installed)
    Log::Error("A localization was uninstalled out of order; the previous one is restored anyway");
  current = previous;
  ++generation;
}

std::uint64_t Localization::Generation() { return generation; }

const std::vector<LanguageInfo>& Localization::Languages() {
  static const std::vector<LanguageInfo> languages{
      {"en", "English", ",", ".", "¤#", "$"},
      {"de", "Deutsch", ".", ",", "# ¤", "$"},
      {"es", "Español", ".", ",", "# ¤", "US$"},
      {"fr", "Français", kNoBreakSpace, ",", "# ¤", "$US"},
      {"pt_BR", "Português (Brasil)", ".", ",", "¤ #", "US$"},
      {"ru", "Русский", kNoBreakSpace, ",", "# ¤", "$"},
      {"ja", "日本語", ",", ".", "¤#", "$"},
      {"zh_CN", "简体中文", ",", ".", "¤#", "US$"},
  };
  return languages;
}

// The result points into static data, so callers may keep it; the code must match exactly, case
// included.
const LanguageInfo* Localization::Find(const std::string& code) {
  if (code == Pseudo) return &kPseudoInfo;
  for (const LanguageInfo& language : Languages()) {
    if (language.Code == code) return &language;
  }
  return nullptr;
}

std::string Localization::CodeForLocale(const std::string& locale) {
  // "de_DE.UTF-8@euro" -> "de_de"; "pt-BR" -> "pt_br"; "zh-Hans-CN" -> "zh_hans_cn".
  std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
  std::replace(name.begin(), name.end(), '-', '_');
  std::string base = name.substr(0, name.find('_'));
  if (base == "pt") return "pt_BR";  // the one Portuguese shipped
  if (base == "zh") {
    // Traditional Chinese readers are not served by the simplified catalog.
    bool traditional = name.find("hant") != std::string::npos || name.find("_tw") != std::string::npos ||
                       name.find("_hk") != std::string::npos || name.find("_mo") != std::string::npos;
    return traditional ? "" : "zh_CN";
  }
  if (base == Pseudo) return Pseudo;
  // Only the part before the first underscore is compared, so "de_at" finds "de". Codes with a
  // region, like "pt_BR", cannot match here and need a branch above.
  for (const LanguageInfo& language : Languages()) {
    if (language.Code == base) return language.Code;
  }
  return "";
}

std::string Localization::SystemLanguage(const std::function<const char*(const char*)>& environment,
                                         const std::vector<std::string>& preferred) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(variable);
    // An empty variable counts as unset. A set one ends the search even when it maps to nothing:
    // LANG=C gives "" and the preferred list is not consulted.
    if (value && *value) return CodeForLocale(value);
  }
  for (const std::string& locale : preferred) {
    if (std::string code = CodeForLocale(locale); !code.empty()) return code;
  }
  return "";
}

std::vector<std::string> Localization::PreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  // SDL ends the array with an entry whose language is null; country may be null on its own. The
  // strings are copied because the one SDL_free below releases them together with the array.
  for (const SDL_Locale* l = locales; l->language; ++l) {
    out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
  }
  SDL_free(locales);
  return out;
}

bool Localization::SetLanguage(const std::string& code) {
  const LanguageInfo* language = Find(code);
  if (!language) {
    Log::Warning("There is no language \"" + code + "\"; the game stays in " + info.NativeName);
    return false;
  }
  // These two need no file, which also lets the failure paths below call SetLanguage(English)
  // without recursing further.
  if (code == English || code == Pseudo) {
    info = *language;
    catalog = Catalog{};
    pseudo = code == Pseudo;
    ++generation;
    return true;
  }
  std::string path = catalogDirectory + "/" + code + ".po";
  bool ok = false;
  std::string text = ReadFile(path, ok);
  if (!ok) {
    Log::Error("The catalog " + path + " cannot be read; the game shows its texts in English");
    SetLanguage(English);
    return false;
  }
  try {
    // Parse runs before SetCatalog's body, so a damaged catalog throws while the old language is
    // still whole; the handler then switches to English.
    SetCatalog(code, Catalog::Parse(text));
  } catch (const CatalogError& e) {
    Log::Error("The catalog " + path + " is damaged (" + e.what() + "); the game shows its texts in English");
    SetLanguage(English);
    return false;
  }
  return true;
}

void Localization::SetCatalog(const std::string& code, Catalog value) {
  const LanguageInfo* language = Find(code);
  info = language ? *language : Languages().front();
  catalog = std::move(value);
  pseudo = code == Pseudo;
  ++generation;
}

std::string Localization::Translate(const std::string& key) const {
  if (pseudo) return PseudoOf(key);
  if (auto found = catalog.Find(key)) return *found;
  return key;
}

std::string Localization::TranslatePlural(const std::string& singular, const std::string& plural,
                                          std::int64_t count) const {
  if (pseudo) return PseudoOf(count == 1 ? singular : plural);
  // The plural rule takes an unsigned count, so -2 picks the form of 2.
  if (auto found = catalog.FindPlural(singular, Magnitude(count))) return *found;
  return count == 1 ? singular : plural;  // English's own rule
}

std::string Localization::FormatNumber(std::int64_t value) const {
  std::string digits = Grouped(Magnitude(value), info.Group);
  return value < 0 ? "-" + digits : digits;
}

std::string Localization::FormatPrice(std::int64_t minorUnits, const std::string& currency) const {
  int decimals = DecimalsOf(currency);
  std::uint64_t magnitude = Magnitude(minorUnits);
  std::uint64_t unit = decimals == 0 ? 1 : 100;
  std::string amount = Grouped(magnitude / unit, info.Group);
  if (decimals > 0) {
    char cents[8];
    std::snprintf(cents, sizeof cents, "%02llu", static_cast<unsigned long long>(magnitude % unit));
    amount += info.Decimal + cents;
  }
  if (minorUnits < 0) amount = "-" + amount;
  // Each PricePattern must hold both ¤ and #, since a failed find would make replace throw. In
  // French, 599 USD goes from "# ¤" to "# $US" to "5,99 $US", and the remaining plain space
  // becomes a no-break one.
  std::string out = info.PricePattern;
  std::string symbol = SymbolOf(currency, info);
  // "# ¤" keeps the amount and the symbol together on one line.
  out.replace(out.find("¤"), std::string("¤").size(), symbol);
  out.replace(out.find('#'), 1, amount);
  std::size_t space = out.find(' ');
  if (space != std::string::npos) out.replace(space, 1, kNoBreakSpace);
  return out;
}

std::string Localization::FormatCountdown(std::int64_t seconds) const {
  // Minutes and seconds; a life never takes an hour, and a negative span shows unsigned.
  std::uint64_t magnitude = Magnitude(seconds);
  char text[16];
  // 307 seconds gives 307 / 60 = 5 and 307 % 60 = 7, written 05:07.
  std::snprintf(text, sizeof text, "%02llu:%02llu", static_cast<unsigned long long>((magnitude / 60) % 60),
                static_cast<unsigned long long>(magnitude % 60));
  return text;
}

std::string Localization::PseudoOf(const std::string& english) {
  static const char* const filler[] = {"ŀöŕéɱ", "íƥšûɱ", "ðöĺöŕ", "šíţ", "áɱéţ", "çöñš"};
  std::string out = "[";
  std::size_t letters = 0;
  for (std::size_t i = 0; i < english.size(); ++i) {
    char c = english[i];
    if (c == '{') {
      // A placeholder is copied whole and not counted, so LocalizedText::Resolve still finds it;
      // an unclosed brace is treated as an ordinary character.
      std::size_t close = english.find('}', i);
      if (close != std::string::npos) {
        out += english.substr(i, close - i + 1);
        i = close;
        continue;
      }
    }
    if (const char* accent = AccentOf(c)) {
      out += accent;
    } else {
      out += c;
    }
    // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped.
    if (static_cast<unsigned char>(c) < 0x80 || (static_cast<unsigned char>(c) & 0xC0) == 0xC0) ++letters;
  }
  // 40 % more letters in words of their own, so lines can still wrap between them.
  std::size_t extra = (letters * 2 + 4) / 5;
  // Whole words are added until the target is met, so short texts overshoot: "Play" has 4 letters,
  // extra is (8 + 4) / 5 = 2, and one five-letter word is added, giving "[Þĺáý ŀöŕéɱ]".
  for (std::size_t added = 0, word = 0; added < extra; ++word) {
    std::string piece = filler[word % 6];
    out += " " + piece;
    // The filler letters take two bytes each, so half the bytes is the letter count; the 1 is for
    // the space.
    added += 1 + (piece.size() + 1) / 2;
  }
  return out + "]";
}

}  // namespace engine
