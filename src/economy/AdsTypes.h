#pragma once
// The rewarded-advert feature's leaf types: where a slot stands, the answer codes of a show
// request, and the two answer callbacks.
#include <cstdint>
#include <functional>
#include <string>

namespace KorrinMirthbay {

enum class LoadState : std::int32_t { None = 0, Loading = 1, Loaded = 2, Watching = 3 };

// ADError_Wathing is declared for completeness; nothing produces it.
enum class ADError : std::int32_t {
  ADError_Success = 0,
  ADError_NotInit = 1,
  ADError_NotLoad = 2,
  ADError_Wathing = 3
};

// The answer to one ShowRewardAd request.
using ADShowCallBack = std::function<void(ADError code, const std::string& message)>;
// The answer to one network initialisation.
using SDKInitializeCallBack = std::function<void(bool success, const std::string& message)>;

// The member's name as the logs show it ("Loading").
const char* ToString(LoadState state);
const char* ToString(ADError error);
// "True" or "False", as the advert logs write flags.
inline const char* FlagText(bool value) { return value ? "True" : "False"; }

}  // namespace KorrinMirthbay
