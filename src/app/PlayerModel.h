#pragma once
// How well the bot plays: how far its finger is off the chosen angle, how much worse that gets
// with each wall bounce, how much noise clouds its judgement of a shot, and whether it swaps.
// Named profiles stand for the players the levels are balanced for: "expert" plays as well as
// the bot can, "casual" aims like a person on a phone.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace KorrinMirthbay {

struct PlayerModel {
  // A profile's name, or "custom" once a setting differs from every profile.
  std::string Name = "expert";
  // Standard deviation of the aim's error in degrees, and what each wall bounce on the way
  // adds to it.
  double AimSpread = 0.6;
  double BounceSpread = 0.0;
  // Spread of the noise added to each shot's value, in units of one popped bubble.
  double ChoiceNoise = 2.0;
  bool Swap = true;

  static PlayerModel Expert();
  static PlayerModel Casual();
  static std::optional<PlayerModel> Named(const std::string& name);
  static std::vector<std::string> Names();

  // Standard deviation of the aim error for a shot that bounces that many times.
  double SpreadFor(int bounces) const { return AimSpread + BounceSpread * bounces; }
  bool SameSettings(const PlayerModel& other) const;
  // The profile these settings are, or "custom".
  std::string ProfileName() const;
  // "aim 2 deg, +1.5 deg per bounce, noise 2, no swap".
  std::string Describe() const;

  nlohmann::ordered_json ToJson() const;
  // Throws std::runtime_error on a missing or wrong field.
  static PlayerModel FromJson(const nlohmann::json& json);
};

}  // namespace KorrinMirthbay
