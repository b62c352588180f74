/*
 * Checks how the window's size is chosen from the display, the command line and the size kept in
 * the save, and when the window fills the screen instead. The choice works on plain sizes, so no
 * display is needed; the saved size goes through an in-memory store.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/WindowPlacement.h"
#include "engine/store/KeyValueStore.h"

namespace KorrinMirthbay {
namespace {

using engine::PixelSize;

TEST(WindowPlacementTest, CommandLineThenRememberedSizeThenTheDisplayDecide) {
  struct Case {
    const char* what;
    PixelSize usable;
    std::optional<PixelSize> requested;
    std::optional<PixelSize> saved;
    PixelSize expected;
  };
  // Without a request or a usable saved size the window is the largest 9:16 one that fits, rounded
  // down: 1080 high gives 607.5, so 607. On the tall phone the width is the limit: 1080 wide gives
  // 1920 high. A saved 1600x900 does not fit 1366x768 and is dropped, not shrunk.
  const Case cases[] = {
      {"laptop, first start", {1366, 768}, {}, {}, {432, 768}},
      {"full HD, first start", {1920, 1080}, {}, {}, {607, 1080}},
      {"tall phone, first start", {1080, 2400}, {}, {}, {1080, 1920}},
      {"small display, first start", {800, 600}, {}, {}, {337, 600}},
      {"--window wins over all", {1366, 768}, PixelSize{540, 960}, PixelSize{900, 700}, {540, 960}},
      {"the size the player left", {1366, 768}, {}, PixelSize{900, 700}, {900, 700}},
      {"a size from a larger display", {1366, 768}, {}, PixelSize{1600, 900}, {432, 768}},
      {"display unknown", {0, 0}, {}, {}, {540, 960}},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowPlacement::Choose(c.usable, c.requested, c.saved), c.expected) << c.what;
}

TEST(WindowPlacementTest, APortraitScreenIsFilledUnlessASizeIsAskedFor) {
  EXPECT_TRUE(WindowPlacement::FillsScreen({720, 1440}, std::nullopt));
  EXPECT_FALSE(WindowPlacement::FillsScreen({720, 1440}, PixelSize{540, 960}));
  EXPECT_FALSE(WindowPlacement::FillsScreen({1920, 1080}, std::nullopt));
  // A square display does not count as portrait.
  EXPECT_FALSE(WindowPlacement::FillsScreen({1080, 1080}, std::nullopt));
  EXPECT_FALSE(WindowPlacement::FillsScreen({0, 0}, std::nullopt));
}

TEST(WindowPlacementTest, TheSizeIsRememberedInTheSaveAndNonsenseIsIgnored) {
  engine::MemoryStore store;
  EXPECT_FALSE(WindowPlacement::Saved(store));
  WindowPlacement::Save(store, {900, 700});
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(WindowPlacement::Saved(store), (PixelSize{900, 700}));
  WindowPlacement::Save(store, {0, 0});  // a minimised window's size is not a choice
  EXPECT_EQ(WindowPlacement::Saved(store), (PixelSize{900, 700}));
  // Written straight to the key, past Save, which ignores such sizes.
  store.SetInt(WindowPlacement::kWidthKey, -5);
  EXPECT_FALSE(WindowPlacement::Saved(store)) << "a broken entry falls back to fitting the display";
}

}  // namespace
}  // namespace KorrinMirthbay
