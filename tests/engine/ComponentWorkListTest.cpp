#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/ComponentWorkList.h"

namespace engine {
namespace {

struct Plain : Component {
  const char* TypeName() const override { return "Plain"; }
};

std::vector<const Component*> Visit(ComponentWorkList& list) {
  std::vector<const Component*> seen;
  list.ForEach(1000, [&seen](Component& c) { seen.push_back(&c); });
  return seen;
}

// Components that join and leave within one frame (a pool filled and put away, a board torn
// down before it was ever visited) leave no trace, however they interleave.
TEST(ComponentWorkListTest, JoinersThatLeaveBeforeTheNextVisitAreNotVisited) {
  Plain a, b, c, d;
  ComponentWorkList list;
  list.Add(a, 1);
  list.Add(b, 2);
  list.Add(c, 3);
  list.Remove(b, 2);
  list.Add(b, 2);  // back again before any visit
  list.Remove(a, 1);
  list.Add(d, 4);
  list.Remove(d, 4);
  EXPECT_EQ(list.Size(), 2u);
  EXPECT_EQ(Visit(list), (std::vector<const Component*>{&b, &c}));
  list.Remove(c, 3);
  list.Add(a, 1);
  EXPECT_EQ(Visit(list), (std::vector<const Component*>{&a, &b}));
}

// Members of a merged list that rest and wake again (taking their old place back), joined by
// new ones, keep creation order; one that comes back behind a visit waits for the next one,
// one ahead of it is visited in the same pass.
TEST(ComponentWorkListTest, MembersRejoiningTheirPlaceKeepCreationOrder) {
  Plain p[8];
  ComponentWorkList list;
  for (int i = 1; i <= 6; ++i) list.Add(p[i], static_cast<std::uint64_t>(i));
  EXPECT_EQ(Visit(list).size(), 6u);
  list.Remove(p[2], 2);
  list.Remove(p[4], 4);
  list.Remove(p[6], 6);
  list.Add(p[4], 4);
  list.Add(p[7], 7);
  EXPECT_EQ(Visit(list), (std::vector<const Component*>{&p[1], &p[3], &p[4], &p[5], &p[7]}));
  std::vector<const Component*> seen;
  list.ForEach(1000, [&](Component& c) {
    seen.push_back(&c);
    if (&c == &p[3]) {
      list.Add(p[2], 2);  // behind the visit
      list.Add(p[6], 6);  // ahead of it
    }
  });
  EXPECT_EQ(seen, (std::vector<const Component*>{&p[1], &p[3], &p[4], &p[5], &p[6], &p[7]}));
  EXPECT_EQ(list.Size(), 7u);
  EXPECT_EQ(Visit(list).size(), 7u);
}

}  // namespace
}  // namespace engine
