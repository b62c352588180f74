#pragma once
// The components one frame phase calls (those not started yet, those that update, those that
// take fixed steps), in creation order. Components join and leave as they are activated,
// enabled, started or destroyed, so a frame touches only the members instead of scanning every
// pooled component. Joining is cheap (an append, merged before the next visit); leaving leaves a
// hole that the next merge closes.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

class ComponentWorkList {
public:
  // The caller keeps track of membership: Add only what is not in, Remove only what is.
  void Add(Component& component, std::uint64_t sequence);
  void Remove(const Component& component, std::uint64_t sequence);
  std::size_t Size() const { return members; }

  // Calls f on the members created before `before`, in creation order. f may add and remove
  // members: one that joins ahead of the visit and was created before `before` is visited in
  // this pass, one that leaves ahead of the visit is not, as a scan of all components would do.
  template <class F>
  void ForEach(std::uint64_t before, F&& f);

private:
  struct Entry {
    std::uint64_t sequence;
    Component* component;  // null once removed, until the next merge
  };
  void Merge();
  std::size_t After(std::uint64_t sequence) const;

  std::vector<Entry> entries;  // by sequence
  std::vector<Entry> added;    // since the last merge, in any order
  // Joiners that left before being merged: how many times, by sequence.
  std::unordered_map<std::uint64_t, int> leftBeforeMerge;
  std::vector<Entry> scratch;
  std::size_t holes = 0;
  std::size_t members = 0;
  std::uint64_t generation = 0;  // changes whenever entries move
};

template <class F>
void ComponentWorkList::ForEach(std::uint64_t before, F&& f) {
  Merge();
  std::size_t i = 0;
  while (i < entries.size()) {
    const Entry entry = entries[i];
    if (entry.sequence >= before) break;
    const std::uint64_t seen = generation;
    if (entry.component) f(*entry.component);
    if (!added.empty()) Merge();
    i = generation == seen ? i + 1 : After(entry.sequence);
  }
}

}  // namespace engine
