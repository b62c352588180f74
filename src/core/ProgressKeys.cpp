#include "core/ProgressKeys.h"

#include <string>

namespace KorrinMirthbay {

namespace {
// Family names: the fixed part followed by the number in decimal, nothing else.
std::string Numbered(std::string_view prefix, std::int32_t number) {
  return std::string(prefix) + std::to_string(number);
}
}  // namespace

IntKey ProgressKeys::NumCoins() { return IntKey(std::string(NumCoinsName)); }
IntKey ProgressKeys::NumLives() { return IntKey(std::string(NumLivesName)); }
StringKey ProgressKeys::NextLifeTime() { return StringKey(std::string(NextLifeTimeName)); }
IntKey ProgressKeys::NextLevel() { return IntKey(std::string(NextLevelName)); }
IntKey ProgressKeys::UnlockedNextLevel() { return IntKey(std::string(UnlockedNextLevelName)); }
IntKey ProgressKeys::LastSelectedLevel() { return IntKey(std::string(LastSelectedLevelName)); }
FloatKey ProgressKeys::ScrolledHeight() { return FloatKey(std::string(ScrolledHeightName)); }
IntKey ProgressKeys::SoundEnabled() { return IntKey(std::string(SoundEnabledName)); }
IntKey ProgressKeys::MusicEnabled() { return IntKey(std::string(MusicEnabledName)); }
IntKey ProgressKeys::LevelStars(std::int32_t level) { return IntKey(Numbered(LevelStarsPrefix, level)); }
IntKey ProgressKeys::LevelScore(std::int32_t level) { return IntKey(Numbered(LevelScorePrefix, level)); }
IntKey ProgressKeys::NumBoosters(PurchasableBoosterBubbleType booster) {
  return IntKey(Numbered(NumBoostersPrefix, ToInt(booster)));
}
IntKey ProgressKeys::NumAvailableColors() { return IntKey(std::string(NumAvailableColorsName)); }
IntKey ProgressKeys::AvailableColors(std::int32_t index) { return IntKey(Numbered(AvailableColorsPrefix, index)); }

}  // namespace KorrinMirthbay
