/*
 * Groups colour bubbles whose draw timers read the same into shared timers and advances each timer
 * in use once per frame. A bubble enters through Hold and leaves through Release, or together with
 * its whole group when Update finds the timer due. Its heldTimer and heldSlot point back at its
 * place, with -1 in heldTimer for a bubble that is not held, so both must change together with
 * Members. Timers are addressed by index, and emptied ones go on freeGroups for reuse.
 */
#include "bubbles/SeededDrawSchedule.h"

#include "bubbles/ColorBubble.h"
#include "bubbles/GameplayConstants.h"
#include "core/FreeSlots.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace KorrinMirthbay {

namespace {
// One per thread, as engines are.
thread_local SeededDrawSchedule* current = nullptr;
}  // namespace

SeededDrawSchedule& SeededDrawSchedule::Current() {
  if (!current) {
    engine::GameObject* holder = engine::GameObject::Create("SeededDrawSchedule");
    current = &holder->AddComponent<SeededDrawSchedule>();
  }
  return *current;
}

SeededDrawSchedule* SeededDrawSchedule::Existing() { return current; }

SeededDrawSchedule::~SeededDrawSchedule() {
  if (current == this) current = nullptr;
  // Bubbles may outlive the schedule, so none may keep an index into its timers.
  for (Timer& timer : groups) {
    for (ColorBubble* bubble : timer.Members) bubble->heldTimer = -1;
  }
}

std::int64_t SeededDrawSchedule::FrameNow() const {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().GetClock().FrameCount() : -1;
}

bool SeededDrawSchedule::CanHold(const ColorBubble& bubble) const {
  return IsActiveAndEnabled() && CreationSequence() < bubble.CreationSequence();
}

void SeededDrawSchedule::Hold(ColorBubble& bubble, float elapsed) {
  const std::int64_t frame = FrameNow();
  if (madeFrame != frame) {
    madeThisFrame.clear();
    madeFrame = frame;
  }
  std::int32_t index = -1;
  for (std::int32_t made : madeThisFrame) {
    const Timer& timer = groups[static_cast<std::size_t>(made)];
    // Readings are compared exactly, as only equal ones come due together. A timer emptied again
    // this frame is already on the free list and must not be joined.
    if (!timer.Members.empty() && timer.Elapsed == elapsed) index = made;
  }
  if (index < 0) {
    index = TakeFreeSlot(groups, freeGroups);
    Timer& timer = groups[static_cast<std::size_t>(index)];
    timer.Elapsed = elapsed;
    // Before and Elapsed start equal, so a Release later in this frame gives the same reading
    // whichever one ElapsedFor picks.
    timer.Before = elapsed;
    timer.Frame = frame;
    madeThisFrame.push_back(index);
  }
  Timer& timer = groups[static_cast<std::size_t>(index)];
  bubble.heldTimer = index;
  bubble.heldSlot = timer.Members.size();
  timer.Members.push_back(&bubble);
}

// With Before 0.30 and Elapsed 0.32, a bubble released ahead of its turn in the pass gets 0.30,
// and one released after it gets 0.32.
float SeededDrawSchedule::ElapsedFor(const Timer& timer, const ColorBubble& bubble) const {
  // This frame's time counts once the Update pass has gone past the bubble's place.
  if (timer.Frame == FrameNow() && !engine::Engine::Current().UpdatePassWentPast(bubble)) return timer.Before;
  return timer.Elapsed;
}

float SeededDrawSchedule::Release(ColorBubble& bubble) {
  if (bubble.heldTimer < 0 || static_cast<std::size_t>(bubble.heldTimer) >= groups.size()) return bubble.drawTime;
  // The reading must be taken before Leave, which clears heldTimer.
  const float elapsed = ElapsedFor(groups[static_cast<std::size_t>(bubble.heldTimer)], bubble);
  Leave(bubble);
  return elapsed;
}

// Needs a held bubble. The last member moves into the freed slot, so no others shift: removing A
// from A, B, C leaves C, B, with C's heldSlot now 0.
void SeededDrawSchedule::Leave(ColorBubble& bubble) {
  Timer& timer = groups[static_cast<std::size_t>(bubble.heldTimer)];
  ColorBubble* last = timer.Members.back();
  timer.Members[bubble.heldSlot] = last;
  last->heldSlot = bubble.heldSlot;
  timer.Members.pop_back();
  if (timer.Members.empty()) freeGroups.push_back(bubble.heldTimer);
  bubble.heldTimer = -1;
}

void SeededDrawSchedule::Update() {
  const float dt = engine::Time::DeltaTime();
  const std::int64_t frame = FrameNow();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    Timer& timer = groups[i];
    if (timer.Members.empty() || timer.Frame == frame) continue;
    const float next = timer.Elapsed + dt;
    if (next < GameplayConstants::BubbleBlinkRate) {
      timer.Before = timer.Elapsed;
      timer.Elapsed = next;
      timer.Frame = frame;
      continue;
    }
    // Due: every bubble of the timer takes this frame's Update at its own place in the pass.
    std::vector<ColorBubble*> members;
    members.swap(timer.Members);
    freeGroups.push_back(static_cast<std::int32_t>(i));
    for (ColorBubble* bubble : members) {
      bubble->heldTimer = -1;
      // Elapsed is passed without this frame's time, because the bubble still has this frame's
      // Update ahead of it.
      bubble->ResumeDrawTimer(timer.Elapsed);
    }
    // Swapping the list back keeps its allocated memory for the timer's next use.
    timer.Members.swap(members);
    timer.Members.clear();
  }
}

void SeededDrawSchedule::OnDisable() {
  // Without the schedule every bubble keeps its own time again.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // Release takes the bubble out of Members, which is what ends this loop.
    while (!groups[i].Members.empty()) {
      ColorBubble* bubble = groups[i].Members.back();
      bubble->ResumeDrawTimer(Release(*bubble));
    }
  }
}

}  // namespace KorrinMirthbay
