/*
 * Builds the named player models, finds the profile that a set of settings matches, and converts a
 * model to a description or to JSON and back. The struct's defaults are the expert profile, so
 * changing a default changes that profile too.
 */
#include "app/PlayerModel.h"

#include <cstdio>
#include <stdexcept>

namespace KorrinMirthbay {

PlayerModel PlayerModel::Expert() { return PlayerModel{}; }

// ChoiceNoise is left at its default, so both profiles judge a shot with the same noise.
PlayerModel PlayerModel::Casual() {
  PlayerModel model;
  model.Name = "casual";
  model.AimSpread = 2.0;
  model.BounceSpread = 1.5;
  model.Swap = false;
  return model;
}

std::optional<PlayerModel> PlayerModel::Named(const std::string& name) {
  if (name == "expert") return Expert();
  if (name == "casual") return Casual();
  return std::nullopt;
}

std::vector<std::string> PlayerModel::Names() { return {"casual", "expert"}; }

// Compares the numbers exactly and leaves Name out, so a renamed copy of a profile still matches
// it.
bool PlayerModel::SameSettings(const PlayerModel& other) const {
  return AimSpread == other.AimSpread && BounceSpread == other.BounceSpread && ChoiceNoise == other.ChoiceNoise &&
         Swap == other.Swap;
}

std::string PlayerModel::ProfileName() const {
  for (const std::string& name : Names()) {
    // The dereference relies on Named knowing each entry of Names; a new profile must be added to
    // both.
    if (SameSettings(*Named(name))) return name;
  }
  return "custom";
}

std::string PlayerModel::Describe() const {
  char text[160];
  // %g drops trailing zeros, so 2.0 is written as 2.
  std::snprintf(text, sizeof text, "aim %g deg, +%g deg per bounce, noise %g, %s", AimSpread, BounceSpread, ChoiceNoise,
                Swap ? "swaps" : "no swap");
  return text;
}

nlohmann::ordered_json PlayerModel::ToJson() const {
  nlohmann::ordered_json json;
  json["name"] = Name;
  json["aimSpread"] = AimSpread;
  json["bounceSpread"] = BounceSpread;
  json["choiceNoise"] = ChoiceNoise;
  json["swap"] = Swap;
  return json;
}

PlayerModel PlayerModel::FromJson(const nlohmann::json& json) {
  // A missing key and a value of the wrong type both throw a JSON exception, which is turned into
  // the one type callers have to catch.
  try {
    PlayerModel model;
    model.Name = json.at("name").get<std::string>();
    model.AimSpread = json.at("aimSpread").get<double>();
    model.BounceSpread = json.at("bounceSpread").get<double>();
    model.ChoiceNoise = json.at("choiceNoise").get<double>();
    model.Swap = json.at("swap").get<bool>();
    return model;
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(std::string("not a player model: ") + error.what());
  }
}

}  // namespace KorrinMirthbay
