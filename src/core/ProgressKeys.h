#pragma once
// Every key the game keeps in the persistent store, with the kind it holds. Absent keys read as
// the kind's default; the notes say who creates a key with another starting value.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "bubbles/BubbleTypes.h"
#include "core/StoreKey.h"

namespace KorrinMirthbay {

class ProgressKeys {
public:
  ProgressKeys() = delete;

  // The exact names, for code that must talk to the store directly.
  static constexpr std::string_view NumCoinsName = "mirthbay_num_coins";
  static constexpr std::string_view NumLivesName = "mirthbay_num_lives";
  static constexpr std::string_view NextLifeTimeName = "mirthbay_next_life_time";
  static constexpr std::string_view FirstStartName = "mirthbay_first_start";
  static constexpr std::string_view NextLevelName = "mirthbay_next_level";
  static constexpr std::string_view UnlockedNextLevelName = "mirthbay_unlocked_next_level";
  static constexpr std::string_view LastSelectedLevelName = "mirthbay_last_selected_level";
  static constexpr std::string_view ScrolledHeightName = "mirthbay_scrolled_height";
  static constexpr std::string_view SoundEnabledName = "mirthbay_sound_enabled";
  static constexpr std::string_view MusicEnabledName = "mirthbay_music_enabled";
  static constexpr std::string_view LanguageName = "mirthbay_language";
  static constexpr std::string_view LevelStarsPrefix = "level_stars_";
  static constexpr std::string_view LevelScorePrefix = "level_score_";
  static constexpr std::string_view NumBoostersPrefix = "num_boosters_";
  static constexpr std::string_view NumAvailableColorsName = "num_available_colors";
  static constexpr std::string_view AvailableColorsPrefix = "available_colors_";
  static constexpr std::string_view AvailableColorsLevelName = "available_colors_level";

  // Coin balance, never below 0; created with InitialCoins by the coin operations.
  static IntKey NumCoins();
  // Lives left, 0 to MaxLives; created with MaxLives by the life-refill component.
  static IntKey NumLives();
  // When the next life is due, while lives are below the maximum (see NextLifeTime).
  static StringKey NextLifeTime();
  // When this save first kept lives, in the form of NextLifeTime: no due moment lies before it.
  static StringKey FirstStart();
  // Highest playable level; 0 counts as 1.
  static IntKey NextLevel();
  // 1 when the latest win advanced NextLevel, 0 for a replay.
  static IntKey UnlockedNextLevel();
  // The level last started from the level-start popup; 0 lets the play screen choose.
  static IntKey LastSelectedLevel();
  // Vertical moves of the current board since set-up, in world units (positive: moved up).
  static FloatKey ScrolledHeight();
  // 1 or 0; created with 1 by the sound system.
  static IntKey SoundEnabled();
  static IntKey MusicEnabled();
  // The language the player chose in the settings ("de", "pt_BR"); absent: the system's.
  static StringKey Language();
  // Best star rating (1 to 3) and best score of level n.
  static IntKey LevelStars(std::int32_t level);
  static IntKey LevelScore(std::int32_t level);
  // Owned boosters of one purchasable kind.
  static IntKey NumBoosters(PurchasableBoosterBubbleType booster);
  // The colour hand-over from the level-start popup to the play screen: count and entries.
  static IntKey NumAvailableColors();
  static IntKey AvailableColors(std::int32_t index);
  // The most entries a clean-up deletes one by one.
  static constexpr std::int32_t MaxColourHandOverEntries = 1 << 20;
  // The level (LevelInfo::Number) the hand-over was made for.
  static IntKey AvailableColorsLevel();

  // Writes the hand-over of a level, its count, entries and level in one commit.
  static void StoreColourHandOver(std::int32_t level, const std::vector<std::int32_t>& colours);
  // The hand-over made for this level, or none when it is absent, made for another level, or
  // damaged (a count outside 1..maxCount, an entry that is not a colour); a damaged one is
  // logged as a warning and read as absent.
  static std::optional<std::vector<std::int32_t>> ReadColourHandOver(std::int32_t level, std::int32_t maxCount);
  // Removes every key of the hand-over in one commit.
  static void DeleteColourHandOver();
};

}  // namespace KorrinMirthbay
