#pragma once
// One language's message catalog, read from the text of a gettext ".po" file, the format
// translators' tools read and write: entries keyed by the English text ("msgid"), with
// "msgid_plural" and "msgstr[N]" for texts that change with a count, "msgctxt" to tell two
// uses of one English text apart, and the plural rule from the header entry. Fuzzy and
// untranslated entries are left out, so their English shows. A malformed file is refused
// whole with the line and the problem, never half read.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/PluralRule.h"

namespace engine {

class CatalogError : public std::runtime_error {
public:
  CatalogError(int line, const std::string& problem);
  int Line() const { return line; }

private:
  int line;
};

class Catalog {
public:
  struct Entry {
    std::string Context;
    std::string Id;
    std::string IdPlural;
    std::vector<std::string> Forms;  // one for a plain text, one per plural form otherwise
    bool Fuzzy = false;
    int Line = 0;
  };

  Catalog() = default;
  // Throws CatalogError.
  static Catalog Parse(const std::string& poText);

  // The translation, or nullopt when the catalog has none (the caller shows the key).
  std::optional<std::string> Find(const std::string& id, const std::string& context = "") const;
  std::optional<std::string> FindPlural(const std::string& id, std::uint64_t n, const std::string& context = "") const;

  // A header field ("Language", "Plural-Forms"), or "".
  std::string Header(const std::string& field) const;
  const PluralRule& Plurals() const { return plurals; }
  // Every entry as read, header excluded, in file order (for the catalog checks).
  const std::vector<Entry>& Entries() const { return entries; }

private:
  static std::string KeyOf(const std::string& context, const std::string& id);

  std::string header;
  PluralRule plurals;
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> index;  // usable entries only
};

}  // namespace engine
