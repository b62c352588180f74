/*
 * Keeps one scheduler per thread and calls each joined target back at random intervals. Join takes
 * a member slot and queues a first turn, Update runs the turns that are due and queues the next
 * ones, and Leave frees the slot. Slots are reused, so a generation number tells a current ticket
 * or queue entry from one left by an earlier occupant.
 */
#include "bubbles/BlinkScheduler.h"

#include "core/FreeSlots.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace KorrinMirthbay {

namespace {
// One per thread, as engines are.
thread_local BlinkScheduler* current = nullptr;
// Starts at 1 because 0 in a ticket means not queued.
thread_local std::uint64_t nextId = 1;
}  // namespace

BlinkScheduler& BlinkScheduler::Current() {
  if (!current) {
    engine::GameObject* holder = engine::GameObject::Create("BlinkScheduler");
    current = &holder->AddComponent<BlinkScheduler>();
    current->id = nextId++;
  }
  return *current;
}

BlinkScheduler* BlinkScheduler::Existing() { return current; }

BlinkScheduler::~BlinkScheduler() {
  if (current == this) current = nullptr;
}

double BlinkScheduler::Wait(double longest) { return std::uniform_real_distribution<double>(0.0, longest)(waits); }

BlinkScheduler::Ticket BlinkScheduler::Join(void* target, BlinkCallback callback) {
  const std::uint32_t slot = TakeFreeSlot(members, freeSlots);
  Member& m = members[slot];
  m.Target = target;
  m.Callback = callback;
  ++live;
  queue.push({engine::Time::Now() + Wait(MaxFirstWait), slot, m.Generation});
  return {id, slot, m.Generation};
}

void BlinkScheduler::Leave(Ticket& ticket) {
  if (ticket.Scheduler != 0 && current && current->id == ticket.Scheduler)
    current->Drop(ticket.Slot, ticket.Generation);
  ticket = {};
}

void BlinkScheduler::Drop(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= members.size() || members[slot].Generation != generation || !members[slot].Target) return;
  // The queued turn stays behind and is skipped when it comes up: its generation is stale.
  members[slot] = {nullptr, nullptr, generation + 1};
  freeSlots.push_back(slot);
  --live;
}

void BlinkScheduler::Update() {
  const double now = engine::Time::Now();
  while (!queue.empty() && queue.top().At <= now) {
    const Due due = queue.top();
    queue.pop();
    const Member m = members[due.Slot];  // a copy: the callback may join or leave
    if (m.Generation != due.Generation || !m.Target) continue;
    // Counted from now, not from due.At, so a long pause brings each target one turn rather than a
    // burst. The new entry lies at least MinInterval ahead, so this loop cannot pop it again.
    queue.push({now + MinInterval + Wait(MaxInterval - MinInterval), due.Slot, due.Generation});
    m.Callback(m.Target);
  }
}

}  // namespace KorrinMirthbay
