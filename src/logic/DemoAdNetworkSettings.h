#pragma once
// How the advert network that ships with the game behaves: its delays, how often it fails,
// which thread its notifications come from, what it reports about each advert, and how long
// its advert runs before it grants the reward. Times are seconds of game time.
#include <cstdint>
#include <map>
#include <string>

namespace KorrinMirthbay {

struct DemoAdNetworkSettings {
  float InitDelay = 0.5f;
  // Initialisation attempts that fail before one succeeds (5 or more: adverts stay off).
  std::int32_t InitFailures = 0;
  float LoadDelay = 1.0f;
  // Share of loads that fail, 0 to 1.
  float LoadFailureRate = 0.0f;
  // Share of notifications sent from a worker thread instead of the main thread, 0 to 1.
  float WorkerThreadShare = 0.0f;
  // Reported as each advert's extra information.
  std::map<std::string, std::string> ExtraInformation = {{"expireTimestamp", "0"},
                                                         {"materialMetaIsFromPreload", "false"}};
  // Seconds the advert runs before closing it earns the reward.
  float Countdown = 5.0f;
};

}  // namespace KorrinMirthbay
