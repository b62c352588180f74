#pragma once
// The player's language for the whole process: which catalog texts are looked up in and how
// numbers, prices and countdowns are written. The game ships eight languages; a ninth,
// "qps" (accented and 40 % longer), exists to show which texts bypass the catalogs and
// which boxes are too small. A language is chosen from a code ("de", "pt_BR") or from a
// system locale name ("de_DE.UTF-8", "pt-BR", "zh-Hans-CN"); what is not shipped reads as
// English. Switching bumps Generation(), which every text compares to know it must read
// its words again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Catalog.h"

namespace engine {

struct LanguageInfo {
  std::string Code;          // catalog name under the catalog folder: "de" is de.po
  std::string NativeName;    // the language's name in itself, for the language choice
  std::string Group;         // thousands separator
  std::string Decimal;       // decimal mark
  std::string PricePattern;  // "¤#" or "# ¤" etc.: where the currency symbol goes
  std::string DollarSymbol;  // how the language writes US dollars ("$", "US$")
};

class Localization {
public:
  static constexpr const char* English = "en";
  static constexpr const char* Pseudo = "qps";

  // English until a language is chosen.
  Localization();

  // The installed localization, or a process-wide English one.
  static Localization& Current();
  // Keeps a localization current for as long as it lives, then puts back the previous one.
  class [[nodiscard]] Installation {
  public:
    explicit Installation(Localization& localization);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

  private:
    Localization* previous;
    Localization* installed;
  };
  static Installation Install(Localization& localization) { return Installation(localization); }

  // The shipped languages in the order the language choice lists them (the pseudo-language
  // is not among them).
  static const std::vector<LanguageInfo>& Languages();
  static const LanguageInfo* Find(const std::string& code);
  // "de_DE.UTF-8", "pt-BR", "zh_Hans" -> the shipped code, or "" for none ("C", "POSIX", "ko").
  static std::string CodeForLocale(const std::string& locale);
  // The language of the system's locale variables (LC_ALL, then LC_MESSAGES, then LANG; the
  // first one set decides); where none is set, the first of the platform's preferred locales
  // that the game ships (the browser's languages, the device's locale). "" for none of ours.
  static std::string SystemLanguage(const std::function<const char*(const char*)>& environment,
                                    const std::vector<std::string>& preferred);
  // The platform's preferred locales, most wanted first ("de_DE", "en"); the browser build
  // and Android answer through the media layer, as the desktop does.
  static std::vector<std::string> PreferredLocales();

  // Where <code>.po files are read from.
  void SetCatalogDirectory(std::string directory) { catalogDirectory = std::move(directory); }
  const std::string& CatalogDirectory() const { return catalogDirectory; }
  // Switches to a shipped language (or the pseudo-language) and reads its catalog. An
  // unknown code or an unreadable catalog leaves English in place, logs why and returns false.
  bool SetLanguage(const std::string& code);
  // Switches to a catalog given as text, for tests.
  void SetCatalog(const std::string& code, Catalog catalog);
  const std::string& Code() const { return info.Code; }
  const LanguageInfo& Info() const { return info; }
  // Rises at every switch of any localization, so texts notice an installed one changing too.
  static std::uint64_t Generation();

  std::string Translate(const std::string& key) const;
  std::string TranslatePlural(const std::string& singular, const std::string& plural, std::int64_t count) const;
  std::string FormatNumber(std::int64_t value) const;
  std::string FormatPrice(std::int64_t minorUnits, const std::string& currency) const;
  std::string FormatCountdown(std::int64_t seconds) const;
  // The pseudo-language's form of an English text: accented letters, 40 % longer, "{N}" kept.
  static std::string PseudoOf(const std::string& english);

private:
  LanguageInfo info;
  Catalog catalog;
  bool pseudo = false;
  std::string catalogDirectory;
};

}  // namespace engine
