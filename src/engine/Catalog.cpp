/*
 * Reads the text of a .po file into a catalog and looks up translations in it. PoReader goes
 * through the text line by line and builds one entry at a time; Parse then takes out the header,
 * reads its plural rule, checks the entries against it and indexes the finished translations.
 * Lookups go through that index, so an entry that is fuzzy or has an empty form is kept but not
 * found. Malformed text throws a CatalogError naming a line.
 */
#include "engine/Catalog.h"

#include <sstream>

namespace engine {

CatalogError::CatalogError(int lineNumber, const std::string& problem)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + problem), line(lineNumber) {}

namespace {

// The quoted string starting at text[pos] (a '"'), with C escapes decoded.
std::string Unquote(const std::string& text, std::size_t pos, int line) {
  if (pos >= text.size() || text[pos] != '"') throw CatalogError(line, "a quoted string was expected");
  std::string out;
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      // Only blanks may follow the closing quote, so an unescaped quote inside a string is
      // reported instead of cutting the text short.
      if (text.find_first_not_of(" \t\r", i + 1) != std::string::npos) {
        throw CatalogError(line, "text after the closing quote");
      }
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end leaves the loop and is reported as a missing closing quote.
    if (++i >= text.size()) break;
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: throw CatalogError(line, std::string("unknown escape \\") + text[i]);
    }
  }
  throw CatalogError(line, "the string has no closing quote");
}

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Reads the lines of a .po file into entries; continuation strings append to the field last named.
class PoReader {
public:
  explicit PoReader(const std::string& text) : source(text) {}

  // Can be called once per reader, as the entries are moved out. The last Finish stores an entry
  // that no blank line follows.
  std::vector<Catalog::Entry> Read() {
    std::istringstream lines(source);
    std::string raw;
    while (std::getline(lines, raw)) {
      ++line;
      std::string s = Trim(raw);
      // A UTF-8 byte order mark can only open the file; left in place, it would make the first
      // keyword unknown.
      if (line == 1 && s.rfind("\xEF\xBB\xBF", 0) == 0) s = Trim(s.substr(3));
      if (s.empty()) {
        Finish();
        continue;
      }
      if (s[0] == '#') {
        Comment(s);
        continue;
      }
      Keyword(s);
    }
    Finish();
    return std::move(entries);
  }

private:
  // The part of the entry read last. It decides which keyword may come next and where a
  // continuation string goes.
  enum class Field { None, Context, Id, IdPlural, Form };

  void Comment(const std::string& s) {
    if (s.rfind("#~", 0) == 0) return;  // obsolete entries kept by the tools
    // A comment belongs to the entry after it, so it ends the current one. One placed between
    // msgid and msgstr is therefore an error, as Finish finds no form.
    if (started) Finish();
    // Kept until Begin, because the flag stands above the entry it describes.
    if (s.rfind("#,", 0) == 0 && s.find("fuzzy") != std::string::npos) pendingFuzzy = true;
  }

  void Keyword(const std::string& s) {
    if (s[0] == '"') {
      // A line with only a string continues the last field: msgid "" followed by "Hello " and
      // "world" gives Hello world.
      Append(Unquote(s, 0, line));
      return;
    }
    std::size_t space = s.find_first_of(" \t");
    if (space == std::string::npos) throw CatalogError(line, "a keyword without a string");
    std::string word = s.substr(0, space);
    std::string value = Unquote(s, s.find_first_not_of(" \t", space), line);
    if (word == "msgctxt") {
      if (started) Finish();
      Begin();
      current.Context = value;
      field = Field::Context;
    } else if (word == "msgid") {
      // After msgctxt the msgid belongs to the entry already begun; anywhere else it starts a new
      // one, even without a blank line between.
      if (started && field != Field::Context) Finish();
      if (!started) Begin();
      current.Id = value;
      field = Field::Id;
    } else if (word == "msgid_plural") {
      Require(Field::Id, "msgid_plural");
      current.IdPlural = value;
      field = Field::IdPlural;
    } else if (word == "msgstr") {
      // Requiring msgid as the last field also refuses a second msgstr in the same entry.
      if (!started || (field != Field::Id)) throw CatalogError(line, "msgstr without its msgid");
      if (!current.IdPlural.empty()) throw CatalogError(line, "a plural entry needs msgstr[N]");
      current.Forms.push_back(value);
      field = Field::Form;
    } else if (word.rfind("msgstr[", 0) == 0 && word.back() == ']') {
      if (!started || current.IdPlural.empty()) throw CatalogError(line, "msgstr[N] without msgid_plural");
      // Drops the seven characters of "msgstr[" and the closing bracket. The number must equal the
      // count of forms read so far: after msgstr[0] only msgstr[1] is accepted, so a form's
      // position is its plural index.
      std::string digits = word.substr(7, word.size() - 8);
      if (digits != std::to_string(current.Forms.size())) throw CatalogError(line, "plural forms out of order");
      current.Forms.push_back(value);
      field = Field::Form;
    } else {
      throw CatalogError(line, "unknown keyword \"" + word + "\"");
    }
  }

  void Require(Field expected, const char* what) const {
    if (!started || field != expected) throw CatalogError(line, std::string(what) + " out of place");
  }

  void Append(const std::string& value) {
    switch (field) {
      case Field::Context: current.Context += value; break;
      case Field::Id: current.Id += value; break;
      case Field::IdPlural: current.IdPlural += value; break;
      case Field::Form: current.Forms.back() += value; break;
      case Field::None: throw CatalogError(line, "a string outside an entry");
    }
  }

  void Begin() {
    started = true;
    current = Catalog::Entry{};
    current.Line = line;
    // The fuzzy flag covers one entry, so it is taken over and cleared.
    current.Fuzzy = pendingFuzzy;
    pendingFuzzy = false;
  }

  void Finish() {
    if (!started) return;
    // Reports the line where the entry began. The check also guarantees that a stored entry has at
    // least one form, which Parse and Find rely on when they take the first.
    if (current.Forms.empty()) throw CatalogError(current.Line, "an entry without msgstr");
    entries.push_back(std::move(current));
    started = false;
    field = Field::None;
  }

  // A reference and not a copy: the text must outlive the reader.
  const std::string& source;
  std::vector<Catalog::Entry> entries;
  Catalog::Entry current;
  Field field = Field::None;
  bool started = false;
  bool pendingFuzzy = false;
  int line = 0;
};

}  // namespace

std::string Catalog::KeyOf(const std::string& context, const std::string& id) {
  // The separator, the one gettext uses, keeps the same id under different contexts apart. An
  // empty context counts as none.
  return context.empty() ? id : context + '\x04' + id;
}

Catalog Catalog::Parse(const std::string& poText) {
  Catalog catalog;
  std::vector<Entry> read = PoReader(poText).Read();
  for (Entry& entry : read) {
    // The entry with neither id nor context is the header. It stays out of entries, so lookups and
    // the duplicate check do not see it; if there are several, the last one counts.
    if (entry.Id.empty() && entry.Context.empty()) {
      catalog.header = entry.Forms.front();
      continue;
    }
    catalog.entries.push_back(std::move(entry));
  }
  // The rule must be known before the loop below compares form counts with it. Without the field,
  // the catalog keeps its default rule.
  if (std::string forms = catalog.Header("Plural-Forms"); !forms.empty()) {
    try {
      catalog.plurals = PluralRule::Parse(forms);
    } catch (const std::invalid_argument& e) {
      throw CatalogError(1, e.what());
    }
  }
  std::unordered_map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < catalog.entries.size(); ++i) {
    const Entry& entry = catalog.entries[i];
    if (!entry.IdPlural.empty() && static_cast<int>(entry.Forms.size()) != catalog.plurals.FormCount()) {
      throw CatalogError(entry.Line, "\"" + entry.Id + "\" has " + std::to_string(entry.Forms.size()) +
                                         " plural forms, the header says " +
                                         std::to_string(catalog.plurals.FormCount()));
    }
    // One empty form makes the whole entry untranslated, so a lookup never returns a blank plural.
    bool translated = !entry.Fuzzy;
    for (const std::string& form : entry.Forms) translated = translated && !form.empty();
    // Untranslated entries take part too, so a duplicate is caught even when only one of the two
    // is translated.
    if (!seen.emplace(KeyOf(entry.Context, entry.Id), i).second) {
      throw CatalogError(entry.Line, "\"" + entry.Id + "\" appears twice");
    }
    // The index holds positions in entries, so entries must not be reordered or removed after
    // this.
    if (translated) catalog.index.emplace(KeyOf(entry.Context, entry.Id), i);
  }
  return catalog;
}

std::optional<std::string> Catalog::Find(const std::string& id, const std::string& context) const {
  auto it = index.find(KeyOf(context, id));
  if (it == index.end()) return std::nullopt;
  return entries[it->second].Forms.front();
}

std::optional<std::string> Catalog::FindPlural(const std::string& id, std::uint64_t n,
                                               const std::string& context) const {
  auto it = index.find(KeyOf(context, id));
  if (it == index.end()) return std::nullopt;
  const Entry& entry = entries[it->second];
  // An entry without a plural has a single form, which serves for any n.
  if (entry.IdPlural.empty()) return entry.Forms.front();
  // Parse has checked that the entry has as many forms as the rule. With two forms and the rule n
  // != 1, an n of 1 takes form 0 and 5 takes form 1.
  return entry.Forms[static_cast<std::size_t>(plurals.FormFor(n))];
}

std::string Catalog::Header(const std::string& field) const {
  std::istringstream lines(header);
  std::string line;
  // The colon is part of the match, so asking for Language does not find the Language-Team line.
  // The comparison is case-sensitive, and a missing field gives an empty string.
  std::string prefix = field + ":";
  while (std::getline(lines, line)) {
    if (line.rfind(prefix, 0) == 0) return Trim(line.substr(prefix.size()));
  }
  return "";
}

}  // namespace engine
