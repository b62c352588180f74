/*
 * Gives advert tests a manager wired to a fake SDK and helpers that move it through its states.
 * ReadyManager runs the first attempt, answers it and lets the slots ask for their adverts; Loaded
 * then answers one slot's request, after which a test can show the advert and fire its listeners
 * by hand. State and Network go through AdsManager::Instance(), so a manager must exist before
 * they are called.
 */
#pragma once
// An advert manager on a scripted SDK, in an engine stepped by hand, with a memory store for
// the balances it grants.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ProgressKeys.h"
#include "economy/AdsManager.h"
#include "economy/AdsRewardNetwork.h"
#include "economy/CoinsSystem.h"
#include "economy/FakeAdsSdk.h"
#include "economy/LivesSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay::testing {

class AdsFixture : public ::testing::Test {
protected:
  static constexpr float kFrame = 0.05f;

  AdsFixture() {
    config.MaxLives = 5;
    config.InitialCoins = 100;
    // Three entries are for Android and one for IOS, which gets no slot. Only coins carries an
    // amount, so its reward takes the balance from 100 to 600.
    config.AdRewardItems = {
        {RewardPlatform::Android, "coins", RewardType::Coin, 500},
        {RewardPlatform::IOS, "ios_lives", RewardType::Life, 0},
        {RewardPlatform::Android, "lives", RewardType::Life, 0},
        {RewardPlatform::Android, "item", RewardType::Item, 0},
    };
  }

  void SetUp() override { engine = std::make_unique<engine::Engine>(); }

  void TearDown() override { engine.reset(); }

  AdsManager& MakeManager() {
    engine::GameObject* object = engine::GameObject::Create("AdsManager");
    auto& made = object->AddComponent<AdsManager>();
    made.gameConfig = &config;
    made.CoinsSystem = &coins;
    made.LivesSystem = &lives;
    made.Sdk = sdk;
    return made;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Step(kFrame);
  }
  void StepFor(double seconds) {
    // The margin in the loop absorbs rounding in the summed frame times, which could otherwise
    // cost one frame too many; 0.15 s is three frames.
    const double until = engine::Time::Now() + seconds;
    while (engine::Time::Now() < until - 1e-6) engine->Step(kFrame);
  }

  // The network initialised and every slot asked to load.
  AdsManager& ReadyManager() {
    AdsManager& made = MakeManager();
    Frames(1);
    sdk->AnswerInit(true, "ok");
    Frames(1);
    return made;
  }

  // The manager with the slot's advert loaded.
  std::shared_ptr<FakeAdvert> Loaded(const std::string& slot) {
    auto ad = sdk->AnswerLoad(slot);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(State(slot), LoadState::Loaded);
    return ad;
  }

  LoadState State(const std::string& slot) const {
    const RewardADState* found = AdsManager::Instance()->FindSlot(slot);
    return found ? found->adState : static_cast<LoadState>(-1);
  }
  AdsRewardNetwork& Network() { return static_cast<AdsRewardNetwork&>(*AdsManager::Instance()->ads_proxy); }

  bool Logged(engine::LogLevel level, const std::string& exact) const {
    return std::any_of(log.Entries().begin(), log.Entries().end(),
                       [&](const engine::LogEntry& e) { return e.Level == level && e.Message == exact; });
  }
  std::size_t ErrorCount() const {
    return static_cast<std::size_t>(
        std::count_if(log.Entries().begin(), log.Entries().end(),
                      [](const engine::LogEntry& e) { return e.Level == engine::LogLevel::Error; }));
  }

  // Records every answer a show request gets.
  struct Answers {
    std::vector<std::pair<ADError, std::string>> got;
    // Captures this, so the Answers object must outlive every call the manager may still make.
    ADShowCallBack Callback() {
      return [this](ADError code, const std::string& message) { got.emplace_back(code, message); };
    }
  };

  // The engine comes last among the members and is destroyed first, so its components do not
  // outlive the store, configuration or balances they point to.
  engine::MemoryStore store;
  engine::Prefs::Installation prefs = engine::Prefs::Install(store);
  engine::CaptureSink log;
  GameConfiguration config;
  CoinsSystem coins{&config};
  LivesSystem lives;
  std::shared_ptr<FakeAdsSdk> sdk = std::make_shared<FakeAdsSdk>();
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace KorrinMirthbay::testing
