#pragma once
// The tunable numbers of the economy and scoring, with the coin packs and advert rewards. One
// shared instance, loaded at start from data/GameConfiguration.json and refused whole when any
// field is missing, of the wrong type or out of range.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/BoosterKinds.h"
#include "logic/AdRewardItem.h"
#include "logic/DemoAdNetworkSettings.h"
#include "logic/IapItem.h"

namespace KorrinMirthbay {

class GameConfiguration {
public:
  std::int32_t DefaultBubbleScore = 0;
  std::int32_t MaxLives = 0;
  // Seconds to refill one life.
  std::int32_t TimeToNextLife = 0;
  std::int32_t LivesRefillCost = 0;
  std::int32_t InitialCoins = 0;
  // What one purchase of a booster gives and costs, under the keys its row names.
  struct BoosterOffer {
    std::int32_t Amount = 0;
    std::int32_t Price = 0;
  };
  // In the order of kBoosterKinds.
  std::array<BoosterOffer, kBoosterKindCount> BoosterOffers{};
  std::int32_t NumExtraBubbles = 0;
  std::int32_t ExtraBubblesCost = 0;
  // The currency of the coin packs' prices, as a three-letter code ("USD").
  std::string StoreCurrency = "USD";
  std::vector<IapItem> IapItems;
  std::vector<AdRewardItem> AdRewardItems;
  // The advert network that ships with the game; optional, every field then has its default.
  DemoAdNetworkSettings DemoAdNetwork;

  // Throws ConfigurationError naming the field for a missing or unreadable file, broken JSON, a
  // missing, unknown or mistyped field, or a value out of range.
  static GameConfiguration LoadFromFile(const std::filesystem::path& path);
  static GameConfiguration FromJsonText(const std::string& text, const std::string& sourceName);
  // data directory / GameConfiguration.json
  static std::filesystem::path DefaultPath();

  const BoosterOffer& Booster(PurchasableBoosterBubbleType type) const {
    return BoosterOffers[static_cast<std::size_t>(type)];
  }
  BoosterOffer& Booster(PurchasableBoosterBubbleType type) { return BoosterOffers[static_cast<std::size_t>(type)]; }
};

}  // namespace KorrinMirthbay
