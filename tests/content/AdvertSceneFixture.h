#pragma once
// The game's advert manager on the demo network, with the interface systems, headless and
// stepped by hand: adverts are watched and closed by tapping the overlay's button by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "content/AdvertContent.h"
#include "content/DemoAdNetwork.h"
#include "content/DemoAdvertOverlay.h"
#include "content/InterfaceTap.h"
#include "core/ProgressKeys.h"
#include "economy/AdsManager.h"
#include "economy/CoinsSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay::content {

class AdvertSceneTest : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AdvertSceneTest() {
    config.DemoAdNetwork.InitDelay = 0.2f;
    config.DemoAdNetwork.LoadDelay = 0.5f;
    config.DemoAdNetwork.Countdown = 3.0f;
  }

  void Start(std::uint32_t seed = 1) {
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{540, 960, 160.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(*engine, systems);
    network = std::make_shared<DemoAdNetwork>(config.DemoAdNetwork, seed);
    manager = &AdvertContent::InstallManager(config, &coins, network);
  }

  void TearDown() override {
    engine.reset();
    network.reset();
  }

  void Step() { engine->Step(kFrame); }
  void StepFor(double seconds) {
    const double until = engine::Time::Now() + seconds;
    while (engine::Time::Now() < until - 1e-6) Step();
  }
  // Steps until the condition holds or the game time runs out; says whether it held. Frames
  // here take microseconds, so the network's worker thread is given the time a real frame
  // would give it before each look.
  template <class F>
  bool StepUntil(F condition, double seconds) {
    const double until = engine::Time::Now() + seconds;
    for (;;) {
      if (network) network->FlushWorker();
      if (condition()) return true;
      if (engine::Time::Now() > until) return false;
      Step();
    }
  }

  LoadState State(const std::string& slot) const {
    const RewardADState* found = AdsManager::Instance()->FindSlot(slot);
    return found ? found->adState : static_cast<LoadState>(-1);
  }
  bool Loaded(const std::string& slot) {
    return StepUntil([&] { return State(slot) == LoadState::Loaded; }, 30.0);
  }
  DemoAdvertOverlay* Overlay() const { return engine::GameObject::FindObjectOfType<DemoAdvertOverlay>(); }
  bool TapClose() {
    return InterfaceTap::Tap(DemoAdvertOverlay::CloseButtonName, [this] { Step(); });
  }

  struct Answers {
    std::vector<std::pair<ADError, std::string>> got;
    ADShowCallBack Callback() {
      return [this](ADError code, const std::string& message) { got.emplace_back(code, message); };
    }
  };

  engine::MemoryStore store;
  engine::Prefs::Installation storeInstall{store};
  GameConfiguration config = GameConfiguration::LoadFromFile(testpaths::DataDirectory() + "/GameConfiguration.json");
  CoinsSystem coins{&config};
  std::shared_ptr<DemoAdNetwork> network;
  std::unique_ptr<engine::Engine> engine;
  AdsManager* manager = nullptr;
};

}  // namespace KorrinMirthbay::content
