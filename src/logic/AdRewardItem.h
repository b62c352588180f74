#pragma once
// One rewarded-advert offer: which advert slot, and what watching it grants.
#include <cstdint>
#include <string>

namespace KorrinMirthbay {

enum class RewardType : std::int32_t { Coin = 0, Life = 1, Item = 2 };
enum class RewardPlatform : std::int32_t { Android = 0, IOS = 1 };

struct AdRewardItem {
  // Only Android entries are used.
  RewardPlatform Platform = RewardPlatform::Android;
  // The advert network's slot identifier; unique among the used entries.
  std::string RewardSlotId;
  RewardType AdRewardType = RewardType::Coin;
  // Coins granted for a Coin reward; other rewards ignore it.
  std::int32_t RewardMount = 0;
};

}  // namespace KorrinMirthbay
