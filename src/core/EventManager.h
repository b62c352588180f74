#pragma once
// The process-wide, synchronous bus of collection events: raising an event calls every listener
// of its type, in registration order, before the raise returns. The registry only refers to its
// listeners; a listener unregisters before it dies.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/IEventListener.h"

namespace KorrinMirthbay {

// Raising or unregistering a type that never had a listener.
class MissingEventTypeError : public std::out_of_range {
public:
  explicit MissingEventTypeError(const std::string& typeName)
      : std::out_of_range("no listener was ever registered for event type " + typeName) {}
};

class EventManager {
public:
  EventManager() = delete;

  // One registration that ends with its scope, like a scoped connection: the listener is
  // unregistered when the subscription is destroyed or reset. Movable, so owners can hold it.
  class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::type_index eventType, IBaseEventListener& registered) : type(eventType), listener(&registered) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : type(other.type), listener(other.listener) {
      other.listener = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        Reset();
        type = other.type;
        listener = other.listener;
        other.listener = nullptr;
      }
      return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset();
    bool Active() const { return listener != nullptr; }

  private:
    std::type_index type = std::type_index(typeid(void));
    IBaseEventListener* listener = nullptr;
  };

  // Registers the listener for as long as the returned subscription lives.
  template <typename T>
  static Subscription Subscribe(IEventListener<T>& listener) {
    RegisterListener<T>(listener);
    return Subscription(std::type_index(typeid(T)), listener);
  }

  // Appends the listener; registering twice delivers every event twice.
  template <typename T>
  static void RegisterListener(IEventListener<T>& listener) {
    Registry()[std::type_index(typeid(T))].push_back(&listener);
  }

  // Removes the first occurrence; the type's entry stays even when its list becomes empty.
  template <typename T>
  static void UnregisterListener(IEventListener<T>& listener) {
    std::vector<IBaseEventListener*>& list = Entry<T>();
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == static_cast<IBaseEventListener*>(&listener)) {
        list.erase(it);
        return;
      }
    }
  }

  template <typename T>
  static void RaiseEvent(T event) {
    const std::vector<IBaseEventListener*>& list = Entry<T>();
    // Indexed so that a list that grows during dispatch cannot invalidate the walk.
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Each listener gets its own copy of the record.
      dynamic_cast<IEventListener<T>&>(*list[i]).HandleEvent(event);
    }
  }

  // How many registrations the type holds now (0 without an entry); for tests and diagnostics.
  template <typename T>
  static std::size_t ListenerCount() {
    auto it = Registry().find(std::type_index(typeid(T)));
    return it == Registry().end() ? 0 : it->second.size();
  }

  template <typename T>
  static bool HasEntry() {
    return Registry().count(std::type_index(typeid(T))) != 0;
  }

  // Takes every registration of a listener off the bus; returns how many there were.
  static std::size_t RemoveEverywhere(const IBaseEventListener& listener);

private:
  // Hashed, not ordered: on 32-bit ARM std::type_index's order compares some types by name and
  // others by address, which is no strict order, and an ordered map then loses entries.
  static std::unordered_map<std::type_index, std::vector<IBaseEventListener*>>& Registry();
  static void RemoveFirst(std::type_index type, const IBaseEventListener& listener);

  template <typename T>
  static std::vector<IBaseEventListener*>& Entry() {
    auto it = Registry().find(std::type_index(typeid(T)));
    if (it == Registry().end()) throw MissingEventTypeError(typeid(T).name());
    return it->second;
  }
};

}  // namespace KorrinMirthbay
