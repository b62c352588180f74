#include "economy/CheckForFreeLives.h"

#include <algorithm>
#include <limits>

#include "core/ProgressKeys.h"
#include "economy/CoinsSystem.h"
#include "economy/LivesSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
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

// No save is older than the game: 2024-01-01 00:00 UTC.
constexpr std::int64_t kGameEpochUnixSeconds = 1'704'067'200;

// The first start of a save that never recorded one: now, or for an older save with a due
// moment, one period before it (a life was spent then), but never before the game existed.
NextLifeTime::Moment FirstStartOfSave(std::int32_t period) {
  const NextLifeTime::Moment gameEpoch{std::chrono::duration_cast<NextLifeTime::Ticks>(Seconds(kGameEpochUnixSeconds))};
  NextLifeTime::Moment first = Now();
  if (const std::optional<NextLifeTime::Moment> due = NextLifeTime::Read())
    first = std::min(first, *due - Seconds(period));
  return std::max(first, gameEpoch);
}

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
  // The count and its due moment reach the save together.
  const engine::StoreTransaction transaction(engine::Prefs::Store());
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
  const engine::StoreTransaction transaction(engine::Prefs::Store());
  Lives_().AddLife(config);
  if (Lives() < config.MaxLives) {
    if (!isRunningCountdown) StartCountdown(config.TimeToNextLife);
  } else {
    StopCountdown();
  }
}

bool CheckForFreeLives::RefillLives() {
  const GameConfiguration& config = GameConfig ? *GameConfig : DefaultConfiguration();
  // Scenes built without the game's coin service still charge the same stored balance.
  KorrinMirthbay::CoinsSystem fallbackCoins(GameConfig);
  KorrinMirthbay::CoinsSystem& coins = CoinsSystem ? *CoinsSystem : fallbackCoins;
  if (!coins.Purchase(config.LivesRefillCost, [&] { Lives_().Refill(config); })) return false;
  StopCountdown();
  return true;
}

void CheckForFreeLives::CheckLives() {
  const GameConfiguration& config = GameConfig ? *GameConfig : DefaultConfiguration();
  isRunningCountdown = false;
  const std::int32_t lives = Lives_().RepairedLives(config);
  const std::int32_t maxLives = config.MaxLives;
  if (lives >= maxLives) return;
  const std::int32_t period = std::max(config.TimeToNextLife, 1);
  std::optional<NextLifeTime::Moment> due = NextLifeTime::Read();
  if (!due) {
    // Lives short of the maximum with no readable due moment (an edited or damaged save)
    // would never come back: the refill starts over with a full period.
    StartCountdown(period);
    return;
  }
  // A due moment before the save existed (a "0", the year 1, a clock set back and forward
  // again) would refill every life at once: it counts from the save's first start instead.
  const std::optional<NextLifeTime::Moment> firstStart = NextLifeTime::Decode(ProgressKeys::FirstStart().Get());
  if (firstStart && *due < *firstStart) {
    engine::Log::Warning("The next life was due before this save's first start; it is counted from the first start");
    due = firstStart;
    NextLifeTime::Write(*due);
  }
  const NextLifeTime::Moment now = Now();
  if (*due > now) {
    // A due moment further away than one period (a clock set back, an edited save) would
    // start a countdown of days: the wait is never longer than one period, and the stored
    // moment is re-anchored to match (StartCountdown stores it).
    if (*due - now > Seconds(period)) {
      engine::Log::Warning("The next life was due more than one refill period ahead; it is due in one period");
    }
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
  if (!ProgressKeys::FirstStart().Exists())
    ProgressKeys::FirstStart().Set(NextLifeTime::Encode(
        FirstStartOfSave(std::max((GameConfig ? *GameConfig : DefaultConfiguration()).TimeToNextLife, 1))));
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
