#pragma once
// The advert manager's record of one configured slot.
#include "economy/AdsTypes.h"
#include "logic/AdRewardItem.h"

namespace KorrinMirthbay {

struct RewardADState {
  AdRewardItem rewordConfig;
  LoadState adState = LoadState::None;
  // Seconds to wait before the next load attempt while None.
  float toLoadLeftTime = 0.0f;
  float showAdLeftTime = 0.0f;
  // The requester waiting for this slot's reward while Watching, or empty.
  ADShowCallBack callback;
};

}  // namespace KorrinMirthbay
