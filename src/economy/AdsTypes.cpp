/*
 * Maps load states and show errors to fixed names for the logs. A value outside the enumerators,
 * such as one cast from a stray integer, matches no case and reads "Unknown".
 */
#include "economy/AdsTypes.h"

namespace KorrinMirthbay {

const char* ToString(LoadState state) {
  switch (state) {
    case LoadState::None: return "None";
    case LoadState::Loading: return "Loading";
    case LoadState::Loaded: return "Loaded";
    case LoadState::Watching: return "Watching";
  }
  return "Unknown";
}

const char* ToString(ADError error) {
  switch (error) {
    case ADError::ADError_Success: return "ADError_Success";
    case ADError::ADError_NotInit: return "ADError_NotInit";
    case ADError::ADError_NotLoad: return "ADError_NotLoad";
    case ADError::ADError_Wathing: return "ADError_Wathing";
  }
  return "Unknown";
}

}  // namespace KorrinMirthbay
