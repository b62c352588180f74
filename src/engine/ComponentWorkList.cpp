#include "engine/ComponentWorkList.h"

#include <algorithm>

namespace engine {

namespace {
// Holes are cheap to pass and are taken back by members that rejoin (animators resting and
// waking all the time), so the list is closed up only when it is mostly holes.
bool TooManyHoles(std::size_t holes, std::size_t size) { return holes * 4 > size * 3; }
constexpr std::size_t kFewJoiners = 16;
}  // namespace

void ComponentWorkList::Add(Component& component, std::uint64_t sequence) {
  ++members;
  // A component that rejoins (an animator waking, say) finds its own hole still in place: it
  // takes it back without moving anything.
  auto it = std::lower_bound(entries.begin(), entries.end(), sequence,
                             [](const Entry& e, std::uint64_t s) { return e.sequence < s; });
  if (it != entries.end() && it->sequence == sequence && !it->component) {
    it->component = &component;
    --holes;
    return;
  }
  added.push_back({sequence, &component});
}

void ComponentWorkList::Remove(const Component& component, std::uint64_t sequence) {
  auto it = std::lower_bound(entries.begin(), entries.end(), sequence,
                             [](const Entry& e, std::uint64_t s) { return e.sequence < s; });
  if (it != entries.end() && it->sequence == sequence && it->component == &component) {
    it->component = nullptr;
    ++holes;
    --members;
    return;
  }
  // Not merged yet: noted and dropped at the next merge, as a scan of the joiners would make
  // emptying a whole board that joined in one frame quadratic.
  ++leftBeforeMerge[sequence];
  --members;
}

void ComponentWorkList::Merge() {
  if (added.empty() && !TooManyHoles(holes, entries.size())) return;
  if (!leftBeforeMerge.empty()) {
    // A joiner that left again is dropped once per leave, the earliest joins first.
    std::vector<Entry> stayed;
    stayed.reserve(added.size());
    for (const Entry& entry : added) {
      auto left = leftBeforeMerge.find(entry.sequence);
      if (left != leftBeforeMerge.end() && left->second > 0) {
        if (--left->second == 0) leftBeforeMerge.erase(left);
        continue;
      }
      stayed.push_back(entry);
    }
    added.swap(stayed);
    leftBeforeMerge.clear();
  }
  if (added.empty() && !TooManyHoles(holes, entries.size())) return;
  std::sort(added.begin(), added.end(), [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
  if (!added.empty() && added.size() <= kFewJoiners && !TooManyHoles(holes, entries.size())) {
    // A few joiners go straight into their places: one move of the entries behind each.
    for (const Entry& entry : added) {
      auto at = std::lower_bound(entries.begin(), entries.end(), entry.sequence,
                                 [](const Entry& e, std::uint64_t s) { return e.sequence < s; });
      if (at != entries.end() && at->sequence == entry.sequence && !at->component) {
        *at = entry;
        --holes;
      } else {
        entries.insert(at, entry);
      }
    }
    added.clear();
    ++generation;
    return;
  }
  if (!added.empty() && !TooManyHoles(holes, entries.size())) {
    // Only the tail from the earliest joiner on is merged; new components come last, so most
    // merges are a plain append. The holes in front of the tail stay until there are many.
    const auto tail = std::lower_bound(entries.begin(), entries.end(), added.front().sequence,
                                       [](const Entry& e, std::uint64_t s) { return e.sequence < s; });
    scratch.assign(tail, entries.end());
    entries.erase(tail, entries.end());
    auto from = added.begin();
    for (const Entry& entry : scratch) {
      if (!entry.component) {
        --holes;
        continue;
      }
      while (from != added.end() && from->sequence < entry.sequence) entries.push_back(*from++);
      entries.push_back(entry);
    }
    entries.insert(entries.end(), from, added.end());
    added.clear();
    ++generation;
    return;
  }
  scratch.clear();
  scratch.reserve(entries.size() - holes + added.size());
  auto from = added.begin();
  for (const Entry& entry : entries) {
    if (!entry.component) continue;
    while (from != added.end() && from->sequence < entry.sequence) scratch.push_back(*from++);
    scratch.push_back(entry);
  }
  scratch.insert(scratch.end(), from, added.end());
  entries.swap(scratch);
  added.clear();
  holes = 0;
  ++generation;
}

std::size_t ComponentWorkList::After(std::uint64_t sequence) const {
  return static_cast<std::size_t>(std::upper_bound(entries.begin(), entries.end(), sequence,
                                                   [](std::uint64_t s, const Entry& e) { return s < e.sequence; }) -
                                  entries.begin());
}

}  // namespace engine
