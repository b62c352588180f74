/*
 * Plays named states on a game object, switching between them on triggers or when a state ends.
 * Each step takes at most one transition, then advances time, fires the events passed and applies
 * the pose. An animator with nothing left to do per frame rests: updating is switched off and its
 * time is derived from the clock instead. Methods that alter its setup or playback therefore call
 * Wake() first, which adds the rested time back. Content callbacks may re-enter the animator, so a
 * count of entries shows whether one switched the state.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Zero-length states chained by Next are passed through at most this many per frame.
constexpr int kMaxStatesPerStep = 8;

// Runs content code; an exception is logged with the animator's object and state.
template <class F>
void Guarded(const Animator& animator, const char* what, F&& f) {
  // Nothing thrown by content leaves here, so the step goes on after a failed callback. The state
  // is named when the error is logged, so a callback that switched states before throwing is
  // reported under the new one.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("Animator on '" + animator.Owner().Name() + "': " + what + " of state '" + animator.CurrentState() +
               "' threw: " + e.what());
  } catch (...) {
    Log::Error("Animator on '" + animator.Owner().Name() + "': " + what + " of state '" + animator.CurrentState() +
               "' threw");
  }
}

}  // namespace

AnimatorState& Animator::AddState(AnimatorState state) {
  Wake();
  int existing = FindState(state.Name);
  if (existing >= 0) {
    // Replaced in place, so the indices held as the current and default state stay valid. The
    // returned reference lasts only until another state is added.
    states[static_cast<std::size_t>(existing)] = std::move(state);
    return states[static_cast<std::size_t>(existing)];
  }
  states.push_back(std::move(state));
  if (defaultState < 0) defaultState = 0;
  return states.back();
}

bool Animator::HasState(const std::string& name) const { return FindState(name) >= 0; }

void Animator::SetDefaultState(const std::string& name) {
  Wake();
  int index = FindState(name);
  if (index < 0) {
    Log::Warning("Animator on '" + Owner().Name() + "': no state '" + name + "' to make the default");
    return;
  }
  defaultState = index;
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
  Wake();
  transitions.push_back({from, trigger, to});
}

void Animator::AddAnyStateTransition(const std::string& trigger, const std::string& to) {
  Wake();
  transitions.push_back({std::string(), trigger, to});
}

void Animator::AddEvent(const std::string& state, float at, std::function<void()> callback) {
  Wake();
  Event event{state, std::clamp(at, 0.0f, 1.0f), std::move(callback)};
  // Kept in time order, so events of one frame fire in the order they happen.
  auto pos = std::upper_bound(events.begin(), events.end(), event.At, [](float t, const Event& e) { return t < e.At; });
  // Events with equal times keep the order they were added in, because the upper bound lies after
  // all of them.
  events.insert(pos, std::move(event));
}

int Animator::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

bool Animator::KnowsTrigger(const std::string& trigger) const {
  return std::any_of(transitions.begin(), transitions.end(), [&](const Transition& t) { return t.Trigger == trigger; });
}

void Animator::SetTrigger(const std::string& trigger) {
  if (!KnowsTrigger(trigger)) {
    // Each unknown trigger is warned about once per animator, then ignored silently.
    if (std::find(warned.begin(), warned.end(), trigger) == warned.end()) {
      warned.push_back(trigger);
      Log::Warning("Animator on '" + Owner().Name() + "' has no transition on trigger '" + trigger + "'");
    }
    return;
  }
  // A resting animator is not updated, so without this the trigger would never be looked at.
  Wake();
  // Setting a trigger twice before it is used counts once. It stays set until a transition takes
  // it, it is reset or the animator is enabled again.
  if (!IsTriggerSet(trigger)) triggers.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) { std::erase(triggers, trigger); }

bool Animator::IsTriggerSet(const std::string& trigger) const {
  return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
}

const std::string& Animator::CurrentState() const {
  static const std::string none;
  return current >= 0 ? states[static_cast<std::size_t>(current)].Name : none;
}

float Animator::NormalizedTime() const {
  if (current < 0) return 0.0f;
  const AnimatorState& s = states[static_cast<std::size_t>(current)];
  if (s.Length <= 0.0f) return 1.0f;
  // Looping time is not wrapped: 5 seconds into a state of length 2 reads 2.5, the whole part
  // being the loops completed.
  float t = (time + RestedTime()) / s.Length;
  return s.Loop ? t : std::min(t, 1.0f);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  int index = FindState(state);
  if (index < 0) {
    Log::Warning("Animator on '" + Owner().Name() + "' has no state '" + state + "'");
    return;
  }
  Wake();
  Enter(index, 0.0f);
  float t = std::clamp(normalizedTime, 0.0f, 1.0f);
  time = t * std::max(0.0f, states[static_cast<std::size_t>(index)].Length);
  // Starting part way in does not fire an event lying exactly at the start point; starting at 0
  // does fire events at 0.
  freshEntry = t <= 0.0f;
  ApplyPose();
}

void Animator::OnEnable() {
  // A pooled object comes back looking as it did when new.
  Wake();
  triggers.clear();
  if (defaultState < 0) return;
  // If a state was still current from before, its exit callback runs here.
  Enter(defaultState, 0.0f);
  ApplyPose();
}

void Animator::Update() { Step(Time::DeltaTime()); }

void Animator::Step(float dt) {
  Wake();
  if (current < 0) {
    if (defaultState < 0) return;
    Enter(defaultState, 0.0f);
  }
  // Comes before advancing, so a newly entered state receives the whole time step.
  TakeTransition();
  Advance(std::max(0.0f, dt) * speed);
  if (CanRest()) Rest();
}

// Resting must not lose anything visible: a pose that needs applying each frame, an end still to
// be reached or an event of this state all keep the animator updating.
bool Animator::CanRest() const {
  if (current < 0 || !triggers.empty()) return false;
  const AnimatorState& s = states[static_cast<std::size_t>(current)];
  if (s.Apply && !s.Still) return false;
  if (!(s.Loop && s.Length > 0.0f) && !ended) return false;
  return std::none_of(events.begin(), events.end(), [&](const Event& e) { return e.State == s.Name; });
}

void Animator::Rest() {
  resting = true;
  restingSince = Time::Now();
  SetUpdating(false);
}

float Animator::RestedTime() const {
  if (!resting) return 0.0f;
  const AnimatorState& s = states[static_cast<std::size_t>(current)];
  if (!s.Loop || s.Length <= 0.0f) return 0.0f;  // an ended state's time stays at its end
  // Must use the same factors as Step() and Advance(): 3 seconds of rest at speed 2 and state
  // speed 0.5 add 3 seconds. The whole span is scaled by the present speed, so a change of speed
  // has to wake the animator first.
  return static_cast<float>(Time::Now() - restingSince) * speed * std::max(0.0f, s.Speed);
}

void Animator::Wake() {
  if (!resting) return;
  // Has to happen before the flag is cleared, since RestedTime() returns 0 once the animator is
  // not resting.
  time += RestedTime();
  resting = false;
  SetUpdating(true);
}

bool Animator::TakeTransition() {
  if (triggers.empty()) return false;
  const std::string& name = CurrentState();
  // Transitions from any state win over those from the current one. Within each group the order of
  // adding decides, not the order in which triggers were set.
  for (bool anyState : {true, false}) {
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      const Transition& t = transitions[i];
      if (t.From.empty() != anyState || (!anyState && t.From != name) || !IsTriggerSet(t.Trigger)) continue;
      // Used up before entering, and also when the target is missing, so the same trigger does not
      // repeat the attempt next frame.
      ResetTrigger(t.Trigger);
      int target = FindState(t.To);
      if (target < 0) {
        Log::Warning("Animator on '" + Owner().Name() + "': trigger '" + t.Trigger + "' leads to no state '" + t.To +
                     "'");
        return false;
      }
      Enter(target, 0.0f);
      return true;
    }
  }
  return false;
}

void Animator::Enter(int index, float seconds) {
  if (current >= 0) {
    const AnimatorState& leaving = states[static_cast<std::size_t>(current)];
    if (leaving.Exit) {
      auto exit = leaving.Exit;  // the callback may add states and move the vector
      Guarded(*this, "exit", [&] { exit(Owner()); });
    }
  }
  current = index;
  time = seconds;
  ended = false;
  freshEntry = true;
  // Counts re-entering the same state too, which comparing state indices would miss.
  ++entries;
}

void Animator::Advance(float dt) {
  // The limit stops zero-length states that lead back to each other from looping forever within
  // one frame.
  for (int pass = 0; pass < kMaxStatesPerStep && current >= 0; ++pass) {
    const AnimatorState& s = states[static_cast<std::size_t>(current)];
    float length = std::max(0.0f, s.Length);
    bool loops = s.Loop && length > 0.0f;
    unsigned entry = entries;
    float stateSpeed = std::max(0.0f, s.Speed);
    float before = time;
    time += dt * stateSpeed;
    // Holds an ended state at its end instead of letting its time grow.
    if (!loops && ended) time = length;
    FireEvents(before, time);
    if (entries != entry) return;  // an event switched the state; it takes over next frame
    if (loops || time < length) {
      ApplyPose();
      return;
    }
    // With length 1, time 0.9, a step of 0.3 and state speed 2, time reaches 1.5. The 0.5 left
    // over is divided by the speed again, passing 0.25 seconds on to the next state.
    float leftover = time - length;
    time = length;
    bool justEnded = !ended;
    ended = true;
    ApplyPose();
    // The next state is tried only in the pass that reaches the end, so a missing one is warned
    // about once per entry.
    if (!justEnded || s.Next.empty()) return;
    int next = FindState(s.Next);
    if (next < 0) {
      Log::Warning("Animator on '" + Owner().Name() + "': state '" + s.Name + "' moves on to no state '" + s.Next +
                   "'");
      return;
    }
    // The time past the end is spent in the next state, so chained states keep their pace.
    dt = stateSpeed > 0.0f ? leftover / stateSpeed : 0.0f;
    Enter(next, 0.0f);
  }
}

void Animator::FireEvents(float from, float to) {
  float length = std::max(0.0f, states[static_cast<std::size_t>(current)].Length);
  bool loops = states[static_cast<std::size_t>(current)].Loop && length > 0.0f;
  bool includeStart = freshEntry;
  // Cleared before any callback runs, so that a state entered by a callback keeps its own fresh
  // mark.
  freshEntry = false;
  int state = current;
  unsigned entry = entries;
  int firstLoop = loops ? static_cast<int>(std::floor(from / length)) : 0;
  int lastLoop = loops ? static_cast<int>(std::floor(to / length)) : 0;
  // With length 2, moving from 1.5 to 4.5 covers loops 0 to 2, so an event at 0.25 fires at 2.5
  // and 4.5. Going loop by loop over the sorted events keeps them in time order.
  for (int loop = firstLoop; loop <= lastLoop; ++loop) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].State != states[static_cast<std::size_t>(state)].Name) continue;
      float at = events[i].At * length + static_cast<float>(loop) * length;
      // The start is excluded and the end included, so an event on a frame boundary fires once.
      // Only a fresh entry includes the start, otherwise events at 0 would be missed.
      bool due = (at > from || (includeStart && at >= from)) && at <= to;
      if (!due) continue;
      auto callback = events[i].Callback;  // the callback may add events and move the vector
      Guarded(*this, "event", [&] {
        if (callback) callback();
      });
      // The remaining events belong to the state that was just left.
      if (entries != entry) return;
    }
  }
}

void Animator::ApplyPose() {
  if (current < 0) return;
  const AnimatorState& s = states[static_cast<std::size_t>(current)];
  if (!s.Apply) return;
  float length = std::max(0.0f, s.Length);
  float t = 1.0f;
  // Time 5 in a loop of length 2 gives 0.5. A looping pose never reaches 1, while an ended or
  // zero-length state gets exactly 1.
  if (length > 0.0f) t = s.Loop ? std::fmod(time, length) / length : std::min(time / length, 1.0f);
  Guarded(*this, "pose", [&] { s.Apply(Owner(), t); });
}

}  // namespace engine
