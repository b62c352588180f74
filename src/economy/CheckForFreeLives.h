#pragma once
// The life-refill clock of a scene: while lives are below the maximum a countdown runs to the
// next free life; the moment it is due is stored, so the refill goes on while the game is
// closed, and every scene rebuilds its countdown from that moment when it starts.
#include <chrono>
#include <cstdint>
#include <functional>

#include "core/NextLifeTime.h"
#include "economy/CallbackList.h"
#include "engine/Component.h"

namespace KorrinMirthbay {

class CoinsSystem;
class GameConfiguration;
class LivesSystem;

class CheckForFreeLives : public engine::Component {
public:
  using TimeSpan = NextLifeTime::Ticks;
  using UpdateCallback = std::function<void(TimeSpan, std::int32_t)>;
  using FinishCallback = std::function<void(std::int32_t)>;

  const GameConfiguration* GameConfig = nullptr;
  const KorrinMirthbay::LivesSystem* LivesSystem = nullptr;
  KorrinMirthbay::CoinsSystem* CoinsSystem = nullptr;

  // Adds the pair under owner and reports at once: the countdown while lives are below the
  // maximum, otherwise the lives as finished.
  void Subscribe(const void* owner, const UpdateCallback& onUpdated, const FinishCallback& onFinished);
  void Unsubscribe(const void* owner);

  // Spends a life; starts the countdown unless one is running already.
  void RemoveLife();
  // Gains a life; starts the next countdown while lives are still below the maximum.
  void AddLife();
  // Refills every life for LivesRefillCost coins in one transaction; false when coins are short.
  bool RefillLives();
  // Recomputes the lives from the stored due moment.
  void CheckLives();

  void StartCountdown(std::int32_t seconds);
  void StopCountdown();
  void SetTimeToNextLife(std::int32_t seconds);

  bool IsRunningCountdown() const { return isRunningCountdown; }
  TimeSpan TimeLeft() const { return timeSpan; }
  std::int32_t Lives() const;
  std::int32_t MaxLives() const;

  // First activation: a save without lives starts with the maximum; then CheckLives.
  void OnEnable() override;
  // The one-second countdown tick, on the frame clock.
  void Update() override;
  void OnApplicationPause(bool paused) override;
  const char* TypeName() const override { return "CheckForFreeLives"; }

private:
  const KorrinMirthbay::LivesSystem& Lives_() const;

  CallbackList<TimeSpan, std::int32_t> onCountdownUpdated;
  CallbackList<std::int32_t> onCountdownFinished;
  bool isRunningCountdown = false;
  bool activated = false;
  float accTime = 0.0f;
  TimeSpan timeSpan{0};
};

}  // namespace KorrinMirthbay
