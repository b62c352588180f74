#include <gtest/gtest.h>

#include "engine/store/Prefs.h"

namespace engine {
namespace {

TEST(PrefsTest, InstallationsNestAndEachEndPutsBackTheStoreBeforeIt) {
  MemoryStore outer;
  MemoryStore inner;
  Prefs::Store().SetInt("left_behind", 1);
  {
    const Prefs::Installation outerInstall(outer);
    EXPECT_EQ(&Prefs::Store(), &outer);
    {
      const Prefs::Installation innerInstall(inner);
      Prefs::Store().SetInt("k", 2);
    }
    EXPECT_EQ(&Prefs::Store(), &outer);
    EXPECT_FALSE(outer.HasKey("k"));
    EXPECT_EQ(inner.GetInt("k"), 2);
  }
  // Back on a fresh fallback: nothing written before the scope leaks past it.
  EXPECT_NE(&Prefs::Store(), &outer);
  EXPECT_FALSE(Prefs::Store().HasKey("left_behind"));
}

}  // namespace
}  // namespace engine
