/*
 * Holds the bus's single registry and the ways a listener leaves it. A subscription gives up one
 * registration of its type, while a dying listener loses all of its registrations under every
 * type.
 */
#include "core/EventManager.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace KorrinMirthbay {

std::unordered_map<std::type_index, std::vector<IBaseEventListener*>>& EventManager::Registry() {
  // Created on first use and kept until the process ends; scene changes never touch it.
  static std::unordered_map<std::type_index, std::vector<IBaseEventListener*>> registry;
  return registry;
}

// A type without an entry is passed over, not thrown on as in Entry, because this runs from
// Subscription's destructor. With the list A, B, A, removing A leaves B, A.
void EventManager::RemoveFirst(std::type_index type, const IBaseEventListener& listener) {
  auto entry = Registry().find(type);
  if (entry == Registry().end()) return;
  std::vector<IBaseEventListener*>& list = entry->second;
  auto it = std::find(list.begin(), list.end(), &listener);
  if (it != list.end()) list.erase(it);
}

std::size_t EventManager::RemoveEverywhere(const IBaseEventListener& listener) {
  std::size_t removed = 0;
  for (auto& [type, list] : Registry()) {
    const auto end = std::remove(list.begin(), list.end(), &listener);
    removed += static_cast<std::size_t>(list.end() - end);
    list.erase(end, list.end());
  }
  return removed;
}

// Clearing the pointer makes a second call do nothing, which the destructor relies on after an
// explicit Reset.
void EventManager::Subscription::Reset() {
  if (!listener) return;
  RemoveFirst(type, *listener);
  listener = nullptr;
}

// The derived listener is already gone here, so only its address is compared.
IBaseEventListener::~IBaseEventListener() {
  if (EventManager::RemoveEverywhere(*this) != 0) {
    engine::Log::Error("An event listener was destroyed while still registered; it has been taken off the bus");
  }
}

}  // namespace KorrinMirthbay
