#include "economy/RewardAdvert.h"

#include "engine/Log.h"

namespace KorrinMirthbay {

void RewardAdvert::Show(RewardType, Answer answer) {
  // No advert network is running in this build: the request fails as an uninitialised
  // network does.
  static constexpr const char* kNotInitialised = "ADS_Interface not init!!!";
  engine::Log::Warning(kNotInitialised);
  if (answer) answer(false, kNotInitialised);
}

}  // namespace KorrinMirthbay
