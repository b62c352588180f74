#pragma once
// The coin balance: the only writer of the stored coins. One instance for the whole game,
// wired into every component that changes or shows coins. The balance itself lives only in
// the store; the service never caches it.
#include <cstdint>
#include <functional>

#include "economy/CallbackList.h"

namespace KorrinMirthbay {

class GameConfiguration;

class CoinsSystem {
public:
  explicit CoinsSystem(const GameConfiguration* gameConfig = nullptr) : GameConfig(gameConfig) {}
  ~CoinsSystem();
  CoinsSystem(const CoinsSystem&) = delete;
  CoinsSystem& operator=(const CoinsSystem&) = delete;

  // Source of InitialCoins, the balance a save starts with.
  const GameConfiguration* GameConfig = nullptr;

  // Adds amount (no upper limit) and tells every subscriber the new balance.
  void BuyCoins(std::int32_t amount);
  // Takes amount, never going below 0, and tells every subscriber. Callers check the balance
  // first and send the player to the coin shop when it is too low.
  void SpendCoins(std::int32_t amount);
  // The stored balance, created with InitialCoins when the save has none yet.
  std::int32_t Balance() const;
  // Creates the stored balance with InitialCoins unless the save has one.
  void EnsureBalance() const;
  // Takes cost and runs grant (which stores what the coins buy) in one store transaction, so
  // a kill leaves both or neither; false, with nothing changed, when the balance is short.
  bool Purchase(std::int32_t cost, const std::function<void()>& grant);

  // owner identifies the entry for Unsubscribe; it unsubscribes before it goes away.
  void Subscribe(const void* owner, std::function<void(std::int32_t)> onCoinsUpdated);
  void Unsubscribe(const void* owner);
  std::size_t SubscriberCount() const { return onCoinsUpdated.Size(); }

private:
  CallbackList<std::int32_t> onCoinsUpdated;
};

}  // namespace KorrinMirthbay
