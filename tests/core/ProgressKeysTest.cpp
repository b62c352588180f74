/*
 * Pins the names under which progress is stored and the way typed keys read and write them. A key
 * names an entry and the store passed to its methods holds the value, so two keys with one name
 * reach the same entry. A changed name would leave existing saves unread, which is why the strings
 * are spelled out here.
 */
#include <gtest/gtest.h>

#include "core/ProgressKeys.h"

namespace KorrinMirthbay {
namespace {

TEST(ProgressKeysTest, NamesAreExact) {
  EXPECT_EQ(ProgressKeys::NumCoins().Name(), "mirthbay_num_coins");
  EXPECT_EQ(ProgressKeys::NumLives().Name(), "mirthbay_num_lives");
  EXPECT_EQ(ProgressKeys::NextLifeTime().Name(), "mirthbay_next_life_time");
  EXPECT_EQ(ProgressKeys::NextLevel().Name(), "mirthbay_next_level");
  EXPECT_EQ(ProgressKeys::UnlockedNextLevel().Name(), "mirthbay_unlocked_next_level");
  EXPECT_EQ(ProgressKeys::LastSelectedLevel().Name(), "mirthbay_last_selected_level");
  EXPECT_EQ(ProgressKeys::ScrolledHeight().Name(), "mirthbay_scrolled_height");
  EXPECT_EQ(ProgressKeys::SoundEnabled().Name(), "mirthbay_sound_enabled");
  EXPECT_EQ(ProgressKeys::MusicEnabled().Name(), "mirthbay_music_enabled");
  EXPECT_EQ(ProgressKeys::LevelStars(7).Name(), "level_stars_7");
  EXPECT_EQ(ProgressKeys::LevelScore(12).Name(), "level_score_12");
  // The booster's enum value, 2 here, is the suffix.
  EXPECT_EQ(ProgressKeys::NumBoosters(PurchasableBoosterBubbleType::HorizontalBomb).Name(), "num_boosters_2");
  EXPECT_EQ(ProgressKeys::NumAvailableColors().Name(), "num_available_colors");
  EXPECT_EQ(ProgressKeys::AvailableColors(0).Name(), "available_colors_0");
}

TEST(ProgressKeysTest, KeysReadDefaultsAndWriteTheirOwnKind) {
  engine::MemoryStore store;
  const IntKey coins = ProgressKeys::NumCoins();
  EXPECT_FALSE(coins.Exists(store));
  // Reading the default must not create the key, or EnsureExists would find a 0 and leave out the
  // 1000.
  EXPECT_EQ(coins.Get(store), 0);
  coins.EnsureExists(1000, store);
  coins.EnsureExists(5, store);  // an existing balance is never overwritten
  EXPECT_EQ(store.GetInt("mirthbay_num_coins"), 1000);
  ProgressKeys::ScrolledHeight().Set(1.5f, store);
  EXPECT_FLOAT_EQ(store.GetFloat("mirthbay_scrolled_height"), 1.5f);
  ProgressKeys::ScrolledHeight().Delete(store);
  EXPECT_FALSE(store.HasKey("mirthbay_scrolled_height"));
}

}  // namespace
}  // namespace KorrinMirthbay
