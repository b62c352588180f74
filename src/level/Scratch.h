#pragma once
// A vector kept per thread and lent to one query at a time, so that the board queries allocate
// no working space once they have run; a nested query finds it lent out and uses a fresh one.
#include <utility>
#include <vector>

namespace KorrinMirthbay {

template <class T>
class Scratch {
public:
  explicit Scratch(std::vector<T>& lender) : home(lender), items(std::move(lender)) { items.clear(); }
  ~Scratch() {
    items.clear();
    home = std::move(items);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::vector<T>& operator*() { return items; }
  std::vector<T>* operator->() { return &items; }

private:
  std::vector<T>& home;
  std::vector<T> items;
};

}  // namespace KorrinMirthbay
