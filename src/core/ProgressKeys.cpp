/*
 * Builds typed store keys on demand from fixed names, so no state lives here and every value stays
 * in the persistent store. The single-value keys only wrap a name, while the level, booster and
 * colour families append a number to a prefix. On top of them sits the colour hand-over: a count,
 * one numbered entry per colour, and the level it was made for. StoreColourHandOver writes all
 * three, ReadColourHandOver checks them against the asking level before it returns anything, and
 * DeleteColourHandOver clears them.
 */
#include "core/ProgressKeys.h"

#include <string>

#include "engine/Log.h"

namespace KorrinMirthbay {

namespace {
// Family names: the fixed part followed by the number in decimal, nothing else.
std::string Numbered(std::string_view prefix, std::int32_t number) {
  // The number gets no padding, so "level_stars_" with 12 gives "level_stars_12". Changing this
  // form would orphan values already saved under the old names.
  return std::string(prefix) + std::to_string(number);
}
}  // namespace

IntKey ProgressKeys::NumCoins() { return IntKey(std::string(NumCoinsName)); }
IntKey ProgressKeys::NumLives() { return IntKey(std::string(NumLivesName)); }
StringKey ProgressKeys::NextLifeTime() { return StringKey(std::string(NextLifeTimeName)); }
StringKey ProgressKeys::FirstStart() { return StringKey(std::string(FirstStartName)); }
IntKey ProgressKeys::NextLevel() { return IntKey(std::string(NextLevelName)); }
IntKey ProgressKeys::UnlockedNextLevel() { return IntKey(std::string(UnlockedNextLevelName)); }
IntKey ProgressKeys::LastSelectedLevel() { return IntKey(std::string(LastSelectedLevelName)); }
FloatKey ProgressKeys::ScrolledHeight() { return FloatKey(std::string(ScrolledHeightName)); }
IntKey ProgressKeys::SoundEnabled() { return IntKey(std::string(SoundEnabledName)); }
StringKey ProgressKeys::Language() { return StringKey(std::string(LanguageName)); }
IntKey ProgressKeys::MusicEnabled() { return IntKey(std::string(MusicEnabledName)); }
IntKey ProgressKeys::LevelStars(std::int32_t level) { return IntKey(Numbered(LevelStarsPrefix, level)); }
IntKey ProgressKeys::LevelScore(std::int32_t level) { return IntKey(Numbered(LevelScorePrefix, level)); }
IntKey ProgressKeys::NumBoosters(PurchasableBoosterBubbleType booster) {
  return IntKey(Numbered(NumBoostersPrefix, ToInt(booster)));
}
IntKey ProgressKeys::NumAvailableColors() { return IntKey(std::string(NumAvailableColorsName)); }
IntKey ProgressKeys::AvailableColors(std::int32_t index) { return IntKey(Numbered(AvailableColorsPrefix, index)); }

IntKey ProgressKeys::AvailableColorsLevel() { return IntKey(std::string(AvailableColorsLevelName)); }

void ProgressKeys::StoreColourHandOver(std::int32_t level, const std::vector<std::int32_t>& colours) {
  engine::KeyValueStore& store = engine::Prefs::Store();
  engine::StoreTransaction transaction(store);
  // Entries of an earlier, longer list stay in the store: after 5 colours, storing 3 leaves
  // entries 3 and 4 behind, and the new count keeps them from being read.
  NumAvailableColors().Set(static_cast<std::int32_t>(colours.size()), store);
  for (std::size_t i = 0; i < colours.size(); ++i) AvailableColors(static_cast<std::int32_t>(i)).Set(colours[i], store);
  AvailableColorsLevel().Set(level, store);
}

std::optional<std::vector<std::int32_t>> ProgressKeys::ReadColourHandOver(std::int32_t level, std::int32_t maxCount) {
  const engine::KeyValueStore& store = engine::Prefs::Store();
  // An absent count reads as 0, which would be reported as damage below; asking for existence
  // first keeps the ordinary case of no hand-over out of the log.
  if (!NumAvailableColors().Exists(store)) return std::nullopt;
  // A hand-over without its level comes from another level's start (or an older save).
  if (!AvailableColorsLevel().Exists(store) || AvailableColorsLevel().Get(store) != level) return std::nullopt;
  auto damaged = [](const std::string& why) -> std::optional<std::vector<std::int32_t>> {
    engine::Log::Warning("The stored colour list is damaged (" + why + "); the level's own colours are used");
    return std::nullopt;
  };
  const std::int32_t count = NumAvailableColors().Get(store);
  if (count < 1 || count > maxCount) return damaged("it counts " + std::to_string(count) + " entries");
  std::vector<std::int32_t> colours;
  for (std::int32_t i = 0; i < count; ++i) {
    const IntKey entry = AvailableColors(i);
    // An absent entry also reads as 0, so Get alone could not tell a gap from a stored 0.
    if (!entry.Exists(store)) return damaged("entry " + std::to_string(i) + " is missing");
    const std::int32_t colour = entry.Get(store);
    if (!IsMemberOf(colour, kColorBubbleTypes)) {
      return damaged("entry " + std::to_string(i) + " is " + std::to_string(colour) + ", not a colour");
    }
    colours.push_back(colour);
  }
  return colours;
}

void ProgressKeys::DeleteColourHandOver() {
  engine::KeyValueStore& store = engine::Prefs::Store();
  engine::StoreTransaction transaction(store);
  // The count must be read before its key is deleted, because it decides how many entries go.
  // Without a count it reads as 0 and the loop does nothing.
  const std::int32_t count = NumAvailableColors().Get(store);
  // A damaged count must not turn the clean-up into billions of deletes; entries past the
  // count are never read.
  for (std::int32_t i = 0; i < count && i < MaxColourHandOverEntries; ++i) AvailableColors(i).Delete(store);
  NumAvailableColors().Delete(store);
  AvailableColorsLevel().Delete(store);
}

}  // namespace KorrinMirthbay
