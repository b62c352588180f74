#include "economy/RewardAdvert.h"

#include "economy/AdsManager.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay {

void RewardAdvert::Show(RewardType type, Answer answer) {
  AdsManager* manager = AdsManager::Instance();
  if (!manager) {
    // No advert manager is running (a tool, a test without one): the request fails as an
    // uninitialised network does.
    static constexpr const char* kNotInitialised = "ADS_Interface not init!!!";
    engine::Log::Warning(kNotInitialised);
    if (answer) answer(false, kNotInitialised);
    return;
  }
  manager->ShowRewardAd(type, [answer = std::move(answer)](ADError code, const std::string& message) {
    if (answer) answer(code == ADError::ADError_Success, message);
  });
}

}  // namespace KorrinMirthbay
