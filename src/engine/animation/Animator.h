#pragma once
// Plays small animations written in code: named states, each a function of normalized time
// (0 at the start, 1 at the end) applied to the object, with a length, a loop flag and an
// optional next state. Named triggers move between states along the transitions added for
// them (from one state or from any), and events call back at a normalized time of a state.
// Stepped in Update with the engine clock; a disabled animator holds still.
//
//   Animator& a = child->AddComponent<Animator>();
//   a.AddState({.Name = "Idle", .Loop = true});
//   a.AddState({.Name = "Blink", .Length = 0.2f, .Next = "Idle", .Apply = AnimatorClips::Squash(base, 0.3f)});
//   a.AddTransition("Idle", "Blink", "Blink");
//   a.SetTrigger("Blink");
//
// Activating the object (a pooled piece taken out again) starts over in the default state
// (the first one added) with no trigger set.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

struct AnimatorState {
  std::string Name{};
  float Length = 1.0f;  // seconds
  bool Loop = false;
  // Entered when a non-looping state ends; empty: stay on the last pose.
  std::string Next{};
  float Speed = 1.0f;
  // The pose at normalized time t; a state without one leaves the object alone.
  std::function<void(GameObject& object, float t)> Apply{};
  // Called when the state is left (by a trigger, Play, or moving on to Next).
  std::function<void(GameObject& object)> Exit{};
  // The pose does not change with time: applying it once is enough, so an animator that sits
  // in this state (looping, or ended) with no trigger waiting rests until it is woken.
  bool Still = false;
};

class Animator : public Component {
public:
  // Adds a state; the first one added is the default. A state of the same name is replaced.
  AnimatorState& AddState(AnimatorState state);
  bool HasState(const std::string& name) const;
  void SetDefaultState(const std::string& name);
  // On trigger, moves from state `from` to state `to`. Transitions are tried in the order
  // they were added, the any-state ones first, and one at most is taken per frame.
  void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
  void AddAnyStateTransition(const std::string& trigger, const std::string& to);
  // Calls back when the state passes normalized time at (0..1; 1 is its end), once per loop.
  void AddEvent(const std::string& state, float at, std::function<void()> callback);
  void AddEndEvent(const std::string& state, std::function<void()> callback) {
    AddEvent(state, 1.0f, std::move(callback));
  }

  // A trigger stays set until a transition uses it or it is reset. Unknown names are
  // ignored with a warning (once per name).
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool IsTriggerSet(const std::string& trigger) const;

  // Enters the state at once at the given normalized time and applies its pose.
  void Play(const std::string& state, float normalizedTime = 0.0f);
  const std::string& CurrentState() const;
  bool IsInState(const std::string& name) const { return CurrentState() == name; }
  // Time in the current state over its length: 0..1 for a state that does not loop
  // (1 once it ended), the number of loops played so far plus the fraction for one that does.
  float NormalizedTime() const;
  void SetSpeed(float value) {
    Wake();
    speed = value < 0.0f ? 0.0f : value;
  }
  float Speed() const { return speed; }

  // Advances by dt seconds; Update does this each frame with the frame time.
  void Step(float dt);

  void OnEnable() override;
  void Update() override;
  const char* TypeName() const override { return "Animator"; }

private:
  struct Transition {
    std::string From;  // empty: from any state
    std::string Trigger;
    std::string To;
  };
  struct Event {
    std::string State;
    float At;
    std::function<void()> Callback;
  };

  int FindState(const std::string& name) const;
  bool TakeTransition();
  void Enter(int index, float seconds);
  void Advance(float dt);
  void FireEvents(float from, float to);
  void ApplyPose();
  bool KnowsTrigger(const std::string& trigger) const;
  // An animator whose state has nothing left to do (no pose that moves, no events, no trigger
  // waiting) takes no frame updates; anything that could change that wakes it first, and the
  // time it rested is added to the state's time.
  bool CanRest() const;
  void Rest();
  void Wake();
  // State time that passed while resting, not yet added to `time`.
  float RestedTime() const;

  std::vector<AnimatorState> states;
  std::vector<Transition> transitions;
  std::vector<Event> events;
  std::vector<std::string> triggers;  // set and not yet used
  std::vector<std::string> warned;
  int defaultState = -1;
  int current = -1;
  float time = 0.0f;  // seconds in the current state, scaled by the state's speed
  bool ended = false;
  bool freshEntry = false;  // events at time 0 are still due
  unsigned entries = 0;     // changes whenever a state is entered, to notice callbacks that switch
  float speed = 1.0f;
  bool resting = false;
  double restingSince = 0.0;  // game time
};

}  // namespace engine
