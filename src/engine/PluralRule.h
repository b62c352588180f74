#pragma once
// The plural rule of a message catalog, read from its header's "Plural-Forms" line
// ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);"): the C expression is parsed once
// into a small tree and evaluated for each count. A rule that does not parse is refused with
// the problem in words; a result outside 0..nplurals-1 reads as the last form.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PluralRule {
public:
  // One form for every count (Japanese, Chinese), as when a catalog has no rule.
  PluralRule();
  // Throws std::invalid_argument naming the problem.
  static PluralRule Parse(const std::string& pluralForms);

  int FormCount() const { return formCount; }
  // Which of the catalog's forms to use for the count.
  int FormFor(std::uint64_t n) const;

  struct Node;

private:
  int formCount = 1;
  std::shared_ptr<const Node> root;
};

}  // namespace engine
