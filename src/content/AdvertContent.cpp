/*
 * Makes the demo advertising SDK from its section of the configuration, and sets up an AdsManager
 * on a new object with the configuration, coins, lives and SDK it works with.
 */
#include "content/AdvertContent.h"

#include "content/DemoAdNetwork.h"
#include "economy/AdsManager.h"
#include "economy/LivesSystem.h"
#include "engine/scene/GameObject.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay::content {

std::shared_ptr<AdsSdk> AdvertContent::CreateSdk(const GameConfiguration& config) {
  return std::make_shared<DemoAdNetwork>(config.DemoAdNetwork);
}

AdsManager& AdvertContent::InstallManager(const GameConfiguration& config, CoinsSystem* coins,
                                          std::shared_ptr<AdsSdk> sdk) {
  // The manager keeps a plain pointer to this, so it is static and outlives the call.
  static const LivesSystem lives;
  engine::GameObject* object = engine::GameObject::Create("AdsManager");
  auto& manager = object->AddComponent<AdsManager>();
  manager.gameConfig = &config;
  manager.CoinsSystem = coins;
  manager.LivesSystem = &lives;
  manager.Sdk = std::move(sdk);
  return manager;
}

}  // namespace KorrinMirthbay::content
