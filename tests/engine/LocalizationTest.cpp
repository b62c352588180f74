// The language layer: catalogs read as gettext writes them, plural rules from their headers,
// texts that follow a switch of language, and numbers, prices and countdowns written the
// language's way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Catalog.h"
#include "engine/Localization.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/PluralRule.h"
#include "engine/Text.h"

using namespace engine;

namespace {

// The last digit picks the form, except for 11 to 14. For 22, n%10 is 2 and n%100 is at least 20,
// giving form 1; for 112, n%100 is 12, which fails both tests and gives form 2.
constexpr const char* kRussianForms =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

// Shared by the catalog and language tests. It is a raw string, so each \n or \" inside quotes
// reaches the parser as a backslash and a character, and the parser has to decode it. The entry
// with the empty msgid is the header, which supplies the plural rule.
const char* const kGermanCatalog = R"(# a comment
msgid ""
msgstr ""
"Language: de\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

#: src/somewhere.cpp
msgid "Level {0}"
msgstr "Level {0}"

msgid "Add {0} bubble to continue?"
msgid_plural "Add {0} bubbles to continue?"
msgstr[0] "{0} Blase dazu?"
msgstr[1] "{0} Blasen dazu?"

msgid "{0} of {1}"
msgstr "{1}: {0}"

msgid ""
"Split over "
"two lines"
msgstr "Über \"zwei\"\n"
"Zeilen"

#, fuzzy
msgid "Score"
msgstr "Punkte"

msgid "Music"
msgstr ""

msgctxt "button"
msgid "Play"
msgstr "Spielen"
)";

}  // namespace

TEST(PluralRuleTest, RussianThreeFormsAndTheOneFormLanguages) {
  PluralRule russian = PluralRule::Parse(kRussianForms);
  EXPECT_EQ(russian.FormCount(), 3);
  // Maps a count to its expected form. The pairs 11 and 21, 12 and 22, 111 and 101 tell the
  // last-digit test from the exceptions for the teens.
  const std::map<std::uint64_t, int> cases = {{0, 2},   {1, 0},   {2, 1},   {4, 1},   {5, 2},
                                              {11, 2},  {12, 2},  {21, 0},  {22, 1},  {25, 2},
                                              {101, 0}, {111, 2}, {112, 2}, {122, 1}, {1000001, 0}};
  for (auto [n, form] : cases) EXPECT_EQ(russian.FormFor(n), form) << n;

  // Zero takes the singular form here, unlike under a rule of n != 1.
  PluralRule french = PluralRule::Parse("nplurals=2; plural=(n > 1);");
  EXPECT_EQ(french.FormFor(0), 0);
  EXPECT_EQ(french.FormFor(1), 0);
  EXPECT_EQ(french.FormFor(2), 1);
  PluralRule japanese = PluralRule::Parse("nplurals=1; plural=0;");
  EXPECT_EQ(japanese.FormCount(), 1);
  EXPECT_EQ(japanese.FormFor(7), 0);
  // A rule whose result runs past its forms reads as the last form instead of out of range.
  EXPECT_EQ(PluralRule::Parse("nplurals=2; plural=n;").FormFor(5), 1);
  EXPECT_EQ(PluralRule::Parse("nplurals=2; plural=n/0 + n%0;").FormFor(5), 0) << "division by zero is 0";
}

TEST(PluralRuleTest, RefusesMalformedRulesInWords) {
  // In order: nothing at all, no plural, no nplurals, zero forms, an unclosed parenthesis, a ?
  // without its :, a single |, and a variable other than n.
  for (const char* bad : {"", "nplurals=2;", "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=2; plural=(n != 1;",
                          "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n | 1;", "nplurals=2; plural=x;"}) {
    EXPECT_THROW(PluralRule::Parse(bad), std::invalid_argument) << bad;
  }
  // The parentheses balance, so depth is the only reason to refuse this rule.
  std::string deep = "nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";";
  EXPECT_THROW(PluralRule::Parse(deep), std::invalid_argument) << "nesting is bounded, not a stack overflow";
}

TEST(CatalogTest, ReadsEntriesPluralsContextsAndEscapes) {
  Catalog catalog = Catalog::Parse(kGermanCatalog);
  EXPECT_EQ(catalog.Header("Language"), "de");
  EXPECT_EQ(catalog.Plurals().FormCount(), 2);
  EXPECT_EQ(catalog.Find("Level {0}"), "Level {0}");
  // The header's rule n != 1 gives 0 for a count of 1 and 1 for a count of 3, and that number
  // selects msgstr[0] or msgstr[1]. The lookup key is the singular msgid.
  EXPECT_EQ(catalog.FindPlural("Add {0} bubble to continue?", 1), "{0} Blase dazu?");
  EXPECT_EQ(catalog.FindPlural("Add {0} bubble to continue?", 3), "{0} Blasen dazu?");
  // Adjacent quoted pieces join with nothing between them: the space after "over" comes from the
  // first piece, and the line break in the result from the \n escape.
  EXPECT_EQ(catalog.Find("Split over two lines"), "Über \"zwei\"\nZeilen");
  EXPECT_EQ(catalog.Find("Play", "button"), "Spielen");
  EXPECT_EQ(catalog.Find("Play"), std::nullopt) << "a context keeps its own entry";
  EXPECT_EQ(catalog.Find("Score"), std::nullopt) << "fuzzy entries show the English";
  EXPECT_EQ(catalog.Find("Music"), std::nullopt) << "untranslated entries show the English";
  // The header is not counted, but the fuzzy and the untranslated entry are, although Find returns
  // nothing for them.
  EXPECT_EQ(catalog.Entries().size(), 7u);
}

TEST(CatalogTest, RefusesAMalformedFileWithItsLine) {
  struct Case {
    const char* text;
    int line;
  };
  // The line is where the fault shows: the second msgid for a duplicate, the bad string for an
  // unknown escape. An entry that lacks its msgstr or a plural form is reported at its msgid, so
  // the header case gives 4, after two header lines and a blank one.
  const Case cases[] = {
      {"msgid \"a\"\nmsgstr \"b\n", 2},                                 // no closing quote
      {"msgid \"a\"\n", 1},                                             // no msgstr
      {"msgstr \"b\"\n", 1},                                            // no msgid
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", 4},  // twice
      {"msgid \"a\"\nmsgstr \"\\q\"\n", 2},                             // unknown escape
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"\n", 3},          // plural without [N]
      {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
       "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n",
       4},  // fewer forms than the header says
      {"bogus \"x\"\n", 1},
  };
  for (const Case& c : cases) {
    try {
      Catalog::Parse(c.text);
      // Reached only when Parse did not throw, so a text that is wrongly accepted fails the test
      // too.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const CatalogError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text << " -> " << e.what();
    }
  }
}

TEST(LocalizationTest, TextsFollowTheCurrentLanguageAndItsArguments) {
  Localization german;
  german.SetCatalog("de", Catalog::Parse(kGermanCatalog));
  // Tr and TrPlural take no Localization and use the installed one. The result is kept in a
  // variable so that the installation lasts to the end of the test, and it is declared after
  // german so that it ends first.
  auto installed = Localization::Install(german);
  // Number arguments are written the language's way, so 1234 gains the German dot.
  EXPECT_EQ(Tr("Level {0}").Arg(1234).Resolve(), "Level 1.234");
  // The count given to TrPlural only chooses the form; Arg supplies the number that is shown.
  EXPECT_EQ(TrPlural("Add {0} bubble to continue?", "Add {0} bubbles to continue?", 1).Arg(1).Resolve(),
            "1 Blase dazu?");
  EXPECT_EQ(TrPlural("Add {0} bubble to continue?", "Add {0} bubbles to continue?", 5).Arg(5).Resolve(),
            "5 Blasen dazu?");
  EXPECT_EQ(Tr("{0} of {1}").Arg("a").Arg("b").Resolve(), "b: a") << "a translation may reorder the arguments";
  EXPECT_EQ(Tr("Not in the catalog {0} {1}").Arg(7).Resolve(), "Not in the catalog 7 {1}")
      << "missing texts show their English, a missing argument stays as written";

  // A text on screen reads again after a switch, without being set again.
  Text text;
  // The text keeps the translatable form and not a finished string, which is why the switches
  // below change what GetText returns.
  text.SetText(Tr("Level {0}").Arg(2));
  EXPECT_EQ(text.GetText(), "Level 2");
  german.SetLanguage(Localization::English);
  EXPECT_EQ(text.GetText(), "Level 2");
  german.SetLanguage(Localization::Pseudo);
  EXPECT_EQ(text.GetText().front(), '[');
  EXPECT_NE(text.GetText().find('2'), std::string::npos) << "arguments go in after the pseudo form";
}

TEST(LocalizationTest, PseudoLanguageIsAccentedAndAboutFortyPercentLonger) {
  for (const std::string& english :
       {std::string("Reset progress"), std::string("Watch a short video and get free coins!")}) {
    std::string pseudo = Localization::PseudoOf(english);
    std::size_t letters = 0;
    // Counts characters and not bytes: UTF-8 continuation bytes have 10 as their top bits and are
    // skipped, so an accented letter of two bytes counts once.
    for (unsigned char c : pseudo) letters += (c & 0xC0) != 0x80;
    // Integer arithmetic: for the 14 letters of "Reset progress" the limits are 196 / 10 = 19 and
    // 238 / 10 + 4 = 27. The fixed 4 leaves short texts room for additions such as the opening
    // bracket.
    EXPECT_GE(letters, english.size() * 14 / 10) << pseudo;
    EXPECT_LE(letters, english.size() * 17 / 10 + 4) << pseudo;
    // A byte search is enough, because every byte of a multi-byte UTF-8 character is 0x80 or above
    // and cannot match a plain vowel.
    EXPECT_EQ(pseudo.find_first_of("aeiou"), std::string::npos) << "every vowel is accented: " << pseudo;
  }
  EXPECT_NE(Localization::PseudoOf("Level {0}").find("{0}"), std::string::npos) << "placeholders stay";
}

TEST(LocalizationTest, NumbersPricesAndCountdownsPerLanguage) {
  struct Case {
    const char* code;
    const char* thousands;
    const char* dollars;
    const char* euros;
  };
  // \xC2\xA0 is the no-break space in UTF-8. The literals are split after it wherever a digit
  // follows, since a hex escape takes in all hex digits after it and "\xA0234" would be read as
  // one escape.
  const Case cases[] = {
      {"en", "1,234,567", "$5.99", "€1,234.50"},
      {"de", "1.234.567", "5,99\xC2\xA0$", "1.234,50\xC2\xA0€"},
      {"es", "1.234.567", "5,99\xC2\xA0US$", "1.234,50\xC2\xA0€"},
      {"fr",
       "1\xC2\xA0"
       "234\xC2\xA0"
       "567",
       "5,99\xC2\xA0$US",
       "1\xC2\xA0"
       "234,50\xC2\xA0€"},
      {"pt_BR", "1.234.567",
       "US$\xC2\xA0"
       "5,99",
       "€\xC2\xA0"
       "1.234,50"},
      {"ru",
       "1\xC2\xA0"
       "234\xC2\xA0"
       "567",
       "5,99\xC2\xA0$",
       "1\xC2\xA0"
       "234,50\xC2\xA0€"},
      {"ja", "1,234,567", "$5.99", "€1,234.50"},
      {"zh_CN", "1,234,567", "US$5.99", "€1,234.50"},
  };
  for (const Case& c : cases) {
    Localization language;
    // The catalog is empty, so the formats below come from the language code and not from
    // translations.
    language.SetCatalog(c.code, Catalog{});
    EXPECT_EQ(language.FormatNumber(1234567), c.thousands) << c.code;
    // The separators differ between languages, so only the sign and first digit are compared.
    EXPECT_EQ(language.FormatNumber(-1500).substr(0, 2), "-1") << c.code;
    // Prices come in the currency's smallest unit: 599 is 5.99 dollars and 123450 is 1,234.50
    // euros.
    EXPECT_EQ(language.FormatPrice(599, "USD"), c.dollars) << c.code;
    EXPECT_EQ(language.FormatPrice(123450, "EUR"), c.euros) << c.code;
    EXPECT_EQ(language.FormatCountdown(307), "05:07") << c.code;
  }
  Localization english;
  EXPECT_EQ(english.FormatPrice(1200, "JPY"), "¥1,200") << "yen have no decimals";
  // The magnitude of INT64_MIN does not fit in int64_t, so simply negating the value before
  // grouping its digits would overflow.
  EXPECT_EQ(english.FormatNumber(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(LocalizationTest, LanguageFromLocaleNamesAndTheSystem) {
  // An empty code means that no shipped language fits. Encoding, modifier and most regions are
  // ignored, so de_AT@euro gives de, but pt_PT falls to pt_BR, and the traditional Chinese names
  // get nothing instead of zh_CN.
  const std::map<std::string, std::string> locales = {{"de_DE.UTF-8", "de"},
                                                      {"de_AT@euro", "de"},
                                                      {"en_GB.UTF-8", "en"},
                                                      {"pt-BR", "pt_BR"},
                                                      {"pt_PT", "pt_BR"},
                                                      {"zh_CN.UTF-8", "zh_CN"},
                                                      {"zh-Hans-CN", "zh_CN"},
                                                      {"zh_TW", ""},
                                                      {"zh-Hant", ""},
                                                      {"ja_JP.eucJP", "ja"},
                                                      {"ru_RU", "ru"},
                                                      {"fr_CA", "fr"},
                                                      {"es_MX", "es"},
                                                      {"C", ""},
                                                      {"POSIX", ""},
                                                      {"ko_KR", ""},
                                                      {"", ""}};
  for (const auto& [locale, code] : locales) EXPECT_EQ(Localization::CodeForLocale(locale), code) << locale;

  std::map<std::string, std::string> env;
  // Stands in for getenv, so the result does not depend on the machine. The returned pointer
  // belongs to the map entry and is good until that entry changes.
  auto lookup = [&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  const std::vector<std::string> browser = {"ko_KR", "ja_JP", "en_US"};
  EXPECT_EQ(Localization::SystemLanguage(lookup, browser), "ja") << "no variables: the first shipped preference";
  // From here each added variable outranks those before it: LANG beats the browser list,
  // LC_MESSAGES beats LANG, and LC_ALL beats both.
  env["LANG"] = "de_DE.UTF-8";
  EXPECT_EQ(Localization::SystemLanguage(lookup, browser), "de");
  env["LC_MESSAGES"] = "fr_FR.UTF-8";
  EXPECT_EQ(Localization::SystemLanguage(lookup, browser), "fr");
  env["LC_ALL"] = "ru_RU.UTF-8";
  EXPECT_EQ(Localization::SystemLanguage(lookup, browser), "ru");
  env["LC_ALL"] = "C";
  EXPECT_EQ(Localization::SystemLanguage(lookup, browser), "") << "the first variable set decides, even for C";
}

TEST(LocalizationTest, AnUnreadableOrDamagedCatalogLeavesEnglishWithAReason) {
  // The process id keeps test runs at the same time from sharing a folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mirthbay-catalogs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "de.po") << "msgid \"a\"\nmsgstr \"b\n";
  CaptureSink capture;
  Localization language;
  language.SetCatalogDirectory(dir.string());
  EXPECT_FALSE(language.SetLanguage("de"));
  EXPECT_EQ(language.Code(), "en");
  EXPECT_FALSE(language.SetLanguage("ru")) << "no ru.po in the folder";
  EXPECT_EQ(language.Code(), "en");
  EXPECT_FALSE(language.SetLanguage("xx"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "de.po is damaged (line 2"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "ru.po cannot be read"));
  std::filesystem::remove_all(dir);
}
