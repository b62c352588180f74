#include "economy/CheckForFreeLives.h"

#include <algorithm>
#include <limits>

#include "core/ProgressKeys.h"
#include "economy/CoinsSystem.h"
#include "economy/LivesSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {

namespace {
using Seconds = std::chrono::seconds;

std::int32_t WholeSeconds(CheckForFreeLives::TimeSpan span) {
  const auto seconds = std::chrono::duration_cast<Seconds>(span).count();  // truncates toward zero
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

NextLifeTime::Moment Now() { return std::chrono::time_point_cast<NextLifeTime::Ticks>(engine::Time::LocalNow()); }

const LivesSystem& DefaultLivesSystem() {
  static const LivesSystem lives;
  return lives;
}

const GameConfiguration& DefaultConfiguration() {
  static const GameConfiguration config = [] {
    GameConfiguration c;
    c.MaxLives = 5;
    c.TimeToNextLife = 1800;
    return c;
  }();
  return config;
}
}  // namespace

const LivesSystem& CheckForFreeLives::Lives_() const { return LivesSystem ? *LivesSystem : DefaultLivesSystem(); }

std::int32_t CheckForFreeLives::Lives() const { return Lives_().Lives(); }

std::int32_t CheckForFreeLives::MaxLives() const {
  return (GameConfig ? *GameConfig : DefaultConfiguration()).MaxLives;
}

void CheckForFreeLives::Subscribe(const void* owner, const UpdateCallback& onUpdated,
                                  const FinishCallback& onFinished) {
  onCountdownUpdated.Add(owner, onUpdated);
  onCountdownFinished.Add(owner, onFinished);
  const std::int32_t lives = Lives();
  if (lives < MaxLives()) {
    if (onUpdated) onUpdated(timeSpan, lives);
  } else if (onFinished) {
    onFinished(lives);
  }
}

void CheckForFreeLives::Unsubscribe(const void* owner) {
  onCountdownUpdated.Remove(owner);
  onCountdownFinished.Remove(owner);
}

void CheckForFreeLives::SetTimeToNextLife(std::int32_t seconds) { NextLifeTime::Write(Now() + Seconds(seconds)); }

void CheckForFreeLives::StartCountdown(std::int32_t seconds) {
  SetTimeToNextLife(seconds);
  timeSpan = Seconds(seconds);
  isRunningCountdown = true;
  if (!onCountdownUpdated.Empty()) onCountdownUpdated.Invoke(timeSpan, Lives());
}

void CheckForFreeLives::StopCountdown() {
  isRunningCountdown = false;
  onCountdownFinished.Invoke(Lives());
}

void CheckForFreeLives::RemoveLife() {
  const GameConfiguration& config = GameConfig ? *GameConfig : DefaultConfiguration();
  Lives_().RemoveLife(config);
  // A running countdown goes on: losing a second life does not delay the first. Its
  // counters hear of the spent life at once rather than at the next tick.
  if (Lives() < config.MaxLives && !isRunningCountdown) {
    StartCountdown(config.TimeToNextLife);
  } else if (isRunningCountdown) {
    onCountdownUpdated.Invoke(timeSpan, Lives());
  }
}

void CheckForFreeLives::AddLife() {
  const GameConfiguration& config = GameConfig ? *GameConfig : DefaultConfiguration();
  Lives_().AddLife(config);
  if (Lives() < config.MaxLives) {
    if (!isRunningCountdown) StartCountdown(config.TimeToNextLife);
  } else {
    StopCountdown();
  }
}

void CheckForFreeLives::RefillLives() {
  const GameConfiguration& config = GameConfig ? *GameConfig : DefaultConfiguration();
  Lives_().Refill(config);
  if (CoinsSystem) CoinsSystem->SpendCoins(config.LivesRefillCost);
  StopCountdown();
}

void CheckForFreeLives::CheckLives() {
  const GameConfiguration& config = GameConfig ? *GameConfig : DefaultConfiguration();
  isRunningCountdown = false;
  const std::int32_t lives = Lives();
  const std::int32_t maxLives = config.MaxLives;
  if (lives >= maxLives) return;
  const std::int32_t period = std::max(config.TimeToNextLife, 1);
  const std::optional<NextLifeTime::Moment> due = NextLifeTime::Read();
  if (!due) {
    // Lives short of the maximum with no readable due moment (an edited or damaged save)
    // would never come back: the refill starts over with a full period.
    StartCountdown(period);
    return;
  }
  const NextLifeTime::Moment now = Now();
  if (*due > now) {
    // A due moment further away than one period (a clock set back, an edited save) would
    // start a countdown of days: the wait is never longer than one period, and the stored
    // moment is re-anchored to match (StartCountdown stores it).
    StartCountdown(std::min(WholeSeconds(*due - now), period));
    return;
  }
  const std::int64_t elapsed = std::chrono::duration_cast<Seconds>(now - *due).count();
  const std::int64_t gained = elapsed / period;
  const std::int64_t reached = std::int64_t{lives} + gained + 1;  // one for the due moment itself
  const auto newLives = static_cast<std::int32_t>(std::min<std::int64_t>(reached, maxLives));
  ProgressKeys::NumLives().Set(newLives);
  if (reached < maxLives) {
    // The countdown reports the lives itself; telling a counter "finished" as well would show
    // "Full" for a second while lives are still short.
    StartCountdown(period - static_cast<std::int32_t>(elapsed % period));
  } else {
    onCountdownFinished.Invoke(newLives);
  }
}

void CheckForFreeLives::OnEnable() {
  if (activated) return;
  activated = true;
  ProgressKeys::NumLives().EnsureExists(MaxLives());
  CheckLives();
}

void CheckForFreeLives::Update() {
  if (!isRunningCountdown) return;
  accTime += engine::Time::DeltaTime();
  if (accTime >= 1.0f) {
    // The excess over a second is dropped; the stored due moment is re-anchored every tick.
    accTime = 0.0f;
    timeSpan -= Seconds(1);
    SetTimeToNextLife(std::max(WholeSeconds(timeSpan), 0));
    onCountdownUpdated.Invoke(timeSpan, Lives());
  }
  // Checked every frame, so a countdown started at zero ends at once and never runs below it.
  if (WholeSeconds(timeSpan) <= 0) {
    StopCountdown();
    AddLife();
  }
}

void CheckForFreeLives::OnApplicationPause(bool paused) {
  if (!paused) CheckLives();
}

}  // namespace KorrinMirthbay
