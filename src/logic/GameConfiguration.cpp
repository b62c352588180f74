/*
 * Turns the configuration's JSON text into a GameConfiguration, or throws at the first field that
 * breaks a rule. FromJsonText parses the text and walks the root object with a FieldReader; nested
 * objects get a reader of their own whose prefix extends the path shown in errors. A reader
 * remembers the names it was asked for, so Finish has to come after the last read. Since the
 * result is returned only at the end, a caller never receives a half-filled configuration.
 */
#include "logic/GameConfiguration.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/BoosterKinds.h"
#include "engine/platform/BoundedFile.h"
#include "engine/resources/Resources.h"
#include "level/FileUtils.h"
#include "logic/ConfigurationError.h"

namespace KorrinMirthbay {

namespace {

using nlohmann::json;

// Serves as the largest accepted value and also as the marker by which Int words its error as "at
// least" instead of a range.
constexpr std::int32_t kNoUpperLimit = std::numeric_limits<std::int32_t>::max();

// Reads fields of one JSON object, naming each by its path in errors, and refuses leftovers.
class FieldReader {
public:
  // The source name and the JSON object are held by reference, so both must outlive the reader;
  // the path is the reader's own copy.
  FieldReader(const std::string& sourceName, const json& object, std::string path)
      : source(sourceName), value(object), prefix(std::move(path)) {
    if (!value.is_object()) Fail("", "must be an object");
  }

  std::int32_t Int(const char* name, std::int32_t minimum, std::int32_t maximum = kNoUpperLimit) {
    const json& field = Get(name);
    if (!field.is_number_integer()) Fail(name, "must be a whole number");
    const auto number = field.get<std::int64_t>();
    // The unsigned value is tested separately because one above the signed 64-bit range would turn
    // negative in `number`: 18446744073709551615 becomes -1, and the message would then quote a
    // number the file does not contain.
    if (field.is_number_unsigned() && field.get<std::uint64_t>() > static_cast<std::uint64_t>(kNoUpperLimit)) {
      Fail(name, "is out of range");
    }
    if (number < minimum || number > maximum) {
      Fail(name, "is " + std::to_string(number) + ", must be " +
                     (maximum == kNoUpperLimit ? "at least " + std::to_string(minimum)
                                               : "from " + std::to_string(minimum) + " to " + std::to_string(maximum)));
    }
    // The cast loses nothing, since the number now lies between two 32-bit bounds.
    return static_cast<std::int32_t>(number);
  }

  float Float(const char* name, float minimum, float maximum) {
    const json& field = Get(name);
    if (!field.is_number()) Fail(name, "must be a number");
    const double number = field.get<double>();
    // Written as a negated "inside the range" so that a NaN, for which both comparisons are false,
    // would be refused too.
    if (!(number >= minimum && number <= maximum)) {
      Fail(name, "is " + field.dump() + ", must be from " + json(minimum).dump() + " to " + json(maximum).dump());
    }
    return static_cast<float>(number);
  }

  // Does not mark the field as read. An optional field that is present must still be fetched
  // through one of the reading methods, or Finish reports it as unknown.
  bool Has(const char* name) const { return value.contains(name); }

  const json& Object(const char* name) {
    const json& field = Get(name);
    if (!field.is_object()) Fail(name, "must be an object");
    return field;
  }

  bool Bool(const char* name) {
    const json& field = Get(name);
    if (!field.is_boolean()) Fail(name, "must be true or false");
    return field.get<bool>();
  }

  std::string String(const char* name) {
    const json& field = Get(name);
    if (!field.is_string()) Fail(name, "must be a string");
    return field.get<std::string>();
  }

  // An enumeration given by member name ("Coin") or by its integer value.
  template <typename E, std::size_t N>
  E Enum(const char* name, const std::array<std::pair<std::string_view, E>, N>& members) {
    // The list of names grows only past members that did not match, so it is complete exactly when
    // the loop ends without a match and the error needs it.
    const json& field = Get(name);
    std::string names;
    for (const auto& [memberName, member] : members) {
      if (field.is_string() && field.get<std::string>() == memberName) return member;
      if (field.is_number_integer() && field.get<std::int64_t>() == static_cast<std::int64_t>(member)) return member;
      names += (names.empty() ? "" : ", ") + std::string(memberName);
    }
    Fail(name, "must be one of " + names);
  }

  const json& Array(const char* name) {
    const json& field = Get(name);
    if (!field.is_array()) Fail(name, "must be a list");
    return field;
  }

  // Prefix "IapItems[2]" and name "NumCoins" give "IapItems[2].NumCoins"; at the root the prefix
  // is empty and the bare name is used.
  std::string PathOf(const std::string& name) const { return prefix.empty() ? name : prefix + "." + name; }

  // Every field of the object must have been read: a misspelt name is an error, not a default.
  void Finish() const {
    for (const auto& item : value.items()) {
      if (!read.count(item.key())) Fail(item.key(), "is not a known field");
    }
  }

  // An empty name reports the object itself. Being marked noreturn, it lets Enum and Get end or go
  // on after a failure without a dummy result.
  [[noreturn]] void Fail(const std::string& name, const std::string& reason) const {
    throw ConfigurationError(source, name.empty() ? prefix : PathOf(name), reason);
  }

private:
  const json& Get(const char* name) {
    // Reading goes through here, which is how Finish learns the names the code knows.
    read.insert(name);
    auto found = value.find(name);
    if (found == value.end()) Fail(name, "is missing");
    return *found;
  }

  const std::string& source;
  const json& value;
  std::string prefix;
  std::set<std::string> read;
};

constexpr std::array<std::pair<std::string_view, CoinIcon>, 6> kCoinIcons = {{{"VerySmall", CoinIcon::VerySmall},
                                                                              {"Small", CoinIcon::Small},
                                                                              {"MediumSmall", CoinIcon::MediumSmall},
                                                                              {"MediumLarge", CoinIcon::MediumLarge},
                                                                              {"Large", CoinIcon::Large},
                                                                              {"VeryLarge", CoinIcon::VeryLarge}}};
constexpr std::array<std::pair<std::string_view, RewardType>, 3> kRewardTypes = {
    {{"Coin", RewardType::Coin}, {"Life", RewardType::Life}, {"Item", RewardType::Item}}};
constexpr std::array<std::pair<std::string_view, RewardPlatform>, 2> kRewardPlatforms = {
    {{"Android", RewardPlatform::Android}, {"IOS", RewardPlatform::IOS}}};

IapItem ReadIapItem(const std::string& source, const json& value, const std::string& path) {
  FieldReader reader(source, value, path);
  IapItem item;
  item.StoreId = reader.String("StoreId");
  item.NumCoins = reader.Int("NumCoins", 1);
  item.PriceCents = reader.Int("PriceCents", 1);
  item.Discount = reader.Int("Discount", 0, 100);
  item.MostPopular = reader.Bool("MostPopular");
  item.BestValue = reader.Bool("BestValue");
  item.CoinIcon = reader.Enum("CoinIcon", kCoinIcons);
  reader.Finish();
  return item;
}

AdRewardItem ReadAdRewardItem(const std::string& source, const json& value, const std::string& path) {
  FieldReader reader(source, value, path);
  AdRewardItem item;
  item.Platform = reader.Enum("Platform", kRewardPlatforms);
  item.RewardSlotId = reader.String("RewardSlotId");
  item.AdRewardType = reader.Enum("AdRewardType", kRewardTypes);
  item.RewardMount = reader.Int("RewardMount", 0);
  // The two checks below bind Android entries alone. An IOS entry may have an empty slot or a coin
  // reward of 0, though its fields must still be present and of the right type.
  if (item.Platform == RewardPlatform::Android && item.RewardSlotId.empty()) {
    reader.Fail("RewardSlotId", "must not be empty");
  }
  // Int accepts 0 because Life and Item rewards ignore the amount; a coin reward of 0 passes there
  // and is stopped here.
  if (item.Platform == RewardPlatform::Android && item.AdRewardType == RewardType::Coin && item.RewardMount < 1) {
    reader.Fail("RewardMount", "must be at least 1 for a coin reward");
  }
  reader.Finish();
  return item;
}

// Once the section is present its fields are all required; the defaults of the structure apply
// only when the section is left out altogether.
DemoAdNetworkSettings ReadDemoAdNetwork(const std::string& source, const json& value, const std::string& path) {
  FieldReader reader(source, value, path);
  DemoAdNetworkSettings settings;
  // An hour is far beyond any sensible delay; the limit keeps a typo from stalling adverts for good.
  constexpr float kLongest = 3600.0f;
  settings.InitDelay = reader.Float("InitDelay", 0.0f, kLongest);
  settings.InitFailures = reader.Int("InitFailures", 0);
  settings.LoadDelay = reader.Float("LoadDelay", 0.0f, kLongest);
  settings.LoadFailureRate = reader.Float("LoadFailureRate", 0.0f, 1.0f);
  settings.WorkerThreadShare = reader.Float("WorkerThreadShare", 0.0f, 1.0f);
  // The structure starts with default entries. Without this they would stay beside the file's own,
  // and an empty object could not mean "no extra information".
  settings.ExtraInformation.clear();
  for (const auto& item : reader.Object("ExtraInformation").items()) {
    if (!item.value().is_string()) reader.Fail("ExtraInformation." + item.key(), "must be a string");
    settings.ExtraInformation[item.key()] = item.value().get<std::string>();
  }
  settings.Countdown = reader.Float("Countdown", 0.0f, kLongest);
  reader.Finish();
  return settings;
}

}  // namespace

GameConfiguration GameConfiguration::FromJsonText(const std::string& text, const std::string& sourceName) {
  // Declared outside the try block because the readers and the array references below point into
  // it until the function returns.
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& error) {
    // A parse error, or a number too large for any type (out_of_range), is no configuration.
    throw ConfigurationError(sourceName, "", std::string("is not valid JSON (") + error.what() + ")");
  }
  FieldReader reader(sourceName, root, "");
  GameConfiguration config;
  config.DefaultBubbleScore = reader.Int("DefaultBubbleScore", 0);
  config.MaxLives = reader.Int("MaxLives", 1);
  config.TimeToNextLife = reader.Int("TimeToNextLife", 1);
  config.LivesRefillCost = reader.Int("LivesRefillCost", 0);
  config.InitialCoins = reader.Int("InitialCoins", 0);
  for (const BoosterKind& kind : kBoosterKinds) {
    GameConfiguration::BoosterOffer& offer = config.Booster(kind.Type);
    // The temporary string lives until the call returns, which is long enough because the reader
    // stores its own copy of the name.
    offer.Amount = reader.Int(std::string(kind.AmountKey).c_str(), 1);
    offer.Price = reader.Int(std::string(kind.PriceKey).c_str(), 0);
  }
  config.NumExtraBubbles = reader.Int("NumExtraBubbles", 1);
  config.ExtraBubblesCost = reader.Int("ExtraBubblesCost", 0);
  config.StoreCurrency = reader.String("StoreCurrency");
  // "USD" passes; "usd" fails on the letters and "EURO" on the length.
  const bool currencyCode =
      config.StoreCurrency.size() == 3 && std::all_of(config.StoreCurrency.begin(), config.StoreCurrency.end(),
                                                      [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!currencyCode) {
    throw ConfigurationError(sourceName, "StoreCurrency",
                             "'" + config.StoreCurrency + "' is not a three-letter currency code such as USD");
  }

  const json& iapItems = reader.Array("IapItems");
  for (std::size_t i = 0; i < iapItems.size(); ++i) {
    config.IapItems.push_back(ReadIapItem(sourceName, iapItems[i], "IapItems[" + std::to_string(i) + "]"));
  }
  const json& adRewardItems = reader.Array("AdRewardItems");
  std::set<std::string> usedSlots;
  for (std::size_t i = 0; i < adRewardItems.size(); ++i) {
    const std::string path = "AdRewardItems[" + std::to_string(i) + "]";
    AdRewardItem item = ReadAdRewardItem(sourceName, adRewardItems[i], path);
    // Slots of the used platform must be unique, or one slot's rewards would answer another's.
    if (item.Platform == RewardPlatform::Android && !usedSlots.insert(item.RewardSlotId).second) {
      throw ConfigurationError(sourceName, path + ".RewardSlotId",
                               "'" + item.RewardSlotId + "' is used by an earlier Android entry");
    }
    config.AdRewardItems.push_back(std::move(item));
  }
  if (reader.Has("DemoAdNetwork")) {
    config.DemoAdNetwork = ReadDemoAdNetwork(sourceName, reader.Object("DemoAdNetwork"), "DemoAdNetwork");
  }
  // Has to stay behind the optional section, whose name counts as known only after it was read.
  reader.Finish();
  return config;
}

GameConfiguration GameConfiguration::LoadFromFile(const std::filesystem::path& path) {
  std::string problem;
  const std::optional<std::string> text = engine::BoundedFile::Read(path, problem);
  // Read gives no text on failure and leaves the reason in `problem`, so a file that cannot be
  // read reaches the caller as the same exception type as a bad field.
  if (!text) throw ConfigurationError(path.string(), "", problem);
  return FromJsonText(*text, path.string());
}

std::filesystem::path GameConfiguration::DefaultPath() {
  return std::filesystem::path(engine::Resources::DataDirectory()) / "GameConfiguration.json";
}

}  // namespace KorrinMirthbay
