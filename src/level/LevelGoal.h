#pragma once
// One thing a level asks the player to collect, and how many. Progress lives in the game state,
// so a restart that resets the state restarts every goal.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

#include "level/IGoalProgress.h"

namespace KorrinMirthbay {

// What a goal counts; every goal answers it (LevelGoal::Kind), see GoalAs.
enum class GoalKind : std::uint8_t { Bubbles, RandomBubbles, Collectables, Leaves };

class LevelGoal {
public:
  LevelGoal() = default;
  virtual ~LevelGoal() = default;

  std::int32_t Amount = 0;

  // A description for diagnostics and logs.
  virtual std::string ToString() const = 0;
  // The counter this goal reads: how many the player has collected so far.
  virtual std::int32_t Collected(const IGoalProgress& state) const = 0;
  // True once the counter has reached Amount (so Amount 0 is complete at once).
  bool IsComplete(const IGoalProgress& state) const { return Collected(state) >= Amount; }
  // The class name, for tools that print a level description.
  virtual const char* KindName() const = 0;
  virtual GoalKind Kind() const = 0;
  // A copy of the same kind, so that a level description can be copied whole.
  virtual std::unique_ptr<LevelGoal> Clone() const = 0;

protected:
  LevelGoal(const LevelGoal&) = default;
  LevelGoal& operator=(const LevelGoal&) = default;
};

// The goal as the class its kind names, or nullptr for a goal of another kind. A static cast in
// release builds; debug builds check it against the dynamic type.
template <class T>
T* GoalAs(LevelGoal* goal) {
  if (!goal || goal->Kind() != T::kKind) return nullptr;
  assert(dynamic_cast<T*>(goal) == static_cast<T*>(goal));
  return static_cast<T*>(goal);
}

template <class T>
const T* GoalAs(const LevelGoal* goal) {
  if (!goal || goal->Kind() != T::kKind) return nullptr;
  assert(dynamic_cast<const T*>(goal) == static_cast<const T*>(goal));
  return static_cast<const T*>(goal);
}

}  // namespace KorrinMirthbay
