#pragma once
// The rewarded adverts of the running game: the advertising SDK this build links and the one
// advert manager, made at start and kept for the whole run.
//
// This build links the demo network that ships with the game. A store build links a real SDK
// by giving CreateSdk another implementation of the same interface; nothing else changes.
#include <memory>

namespace KorrinMirthbay {
class AdsManager;
class AdsSdk;
class CoinsSystem;
class GameConfiguration;
}  // namespace KorrinMirthbay

namespace KorrinMirthbay::content {

class AdvertContent {
public:
  AdvertContent() = delete;
  static std::shared_ptr<AdsSdk> CreateSdk(const GameConfiguration& config);
  // The manager on an object of its own, which survives scene loads. config and coins outlive
  // the engine.
  static AdsManager& InstallManager(const GameConfiguration& config, CoinsSystem* coins, std::shared_ptr<AdsSdk> sdk);
};

}  // namespace KorrinMirthbay::content
