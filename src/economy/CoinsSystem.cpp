#include "economy/CoinsSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/ProgressKeys.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {

namespace {
// Sums are kept within the store's 32-bit range rather than wrapping into a negative balance.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

CoinsSystem::~CoinsSystem() {
  // A subscriber left behind would be called after it was destroyed.
  if (!onCoinsUpdated.Empty()) {
    engine::Log::Error("The coin balance still has " + std::to_string(onCoinsUpdated.Size()) +
                       " subscribers as it goes away; a component did not unsubscribe");
  }
}

void CoinsSystem::EnsureBalance() const {
  ProgressKeys::NumCoins().EnsureExists(GameConfig ? GameConfig->InitialCoins : 0);
}

std::int32_t CoinsSystem::Balance() const {
  EnsureBalance();
  const std::int32_t stored = ProgressKeys::NumCoins().Get();
  if (stored >= 0) return stored;
  // A negative balance (a tampered or damaged save) is no debt to work off.
  engine::Log::Warning("The save held a coin balance of " + std::to_string(stored) + "; it now holds 0");
  ProgressKeys::NumCoins().Set(0);
  return 0;
}

void CoinsSystem::BuyCoins(std::int32_t amount) {
  std::int32_t coins = 0;
  {
    const engine::StoreTransaction transaction(engine::Prefs::Store());
    coins = Clamped(std::int64_t{Balance()} + amount);
    ProgressKeys::NumCoins().Set(coins);
  }
  onCoinsUpdated.Invoke(coins);
}

bool CoinsSystem::Purchase(std::int32_t cost, const std::function<void()>& grant) {
  std::int32_t coins = 0;
  {
    const engine::StoreTransaction transaction(engine::Prefs::Store());
    const std::int32_t balance = Balance();
    if (balance < cost) return false;
    coins = Clamped(std::int64_t{balance} - cost);
    ProgressKeys::NumCoins().Set(coins);
    if (grant) grant();
  }
  // Subscribers hear of the new balance once it is in the save together with what it bought.
  onCoinsUpdated.Invoke(coins);
  return true;
}

void CoinsSystem::SpendCoins(std::int32_t amount) {
  std::int32_t coins = 0;
  {
    const engine::StoreTransaction transaction(engine::Prefs::Store());
    coins = Clamped(std::int64_t{Balance()} - amount);
    ProgressKeys::NumCoins().Set(coins);
  }
  onCoinsUpdated.Invoke(coins);
}

void CoinsSystem::Subscribe(const void* owner, std::function<void(std::int32_t)> callback) {
  onCoinsUpdated.Add(owner, std::move(callback));
}

void CoinsSystem::Unsubscribe(const void* owner) { onCoinsUpdated.Remove(owner); }

}  // namespace KorrinMirthbay
