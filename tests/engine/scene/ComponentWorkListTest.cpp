#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentWorkList.h"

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

}  // namespace
}  // namespace engine
