#pragma once
// The one place the shops ask for a rewarded advert. The answer says whether the reward was
// granted and, when it was not, the reason to show the player.
#include <functional>
#include <string>

#include "logic/AdRewardItem.h"

namespace KorrinMirthbay {

class RewardAdvert {
public:
  RewardAdvert() = delete;
  using Answer = std::function<void(bool granted, const std::string& message)>;
  // Answers later, or not at all when the player closes the advert before its reward.
  static void Show(RewardType type, Answer answer);
};

}  // namespace KorrinMirthbay
