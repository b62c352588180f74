#pragma once
// Times the idle blink of the colour bubbles. Each bubble waits its own random while between
// blinks, so the board blinks a few faces at a time, as living things do, and a frame repaints
// only those. A waiting bubble costs the scheduler nothing per frame: the turns sit in a queue
// ordered by due time, and only its head is looked at. The waits come from a stream of the
// scheduler's own, so the game's seeded draws do not depend on how many faces are on show.
#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class BlinkScheduler : public engine::Component {
public:
  // Shortest and longest wait between two blinks of one bubble (a blink every 10 s on average).
  static constexpr double MinInterval = 5.0;
  static constexpr double MaxInterval = 15.0;
  // The first blink after a bubble appears comes within this while.
  static constexpr double MaxFirstWait = 10.0;

  // A place in the queue, kept by the bubble so that it can leave again.
  struct Ticket {
    std::uint64_t Scheduler = 0;  // 0: not queued
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 0;
  };
  // Called when a queued bubble's turn has come; it stays queued for the next one.
  using BlinkCallback = void (*)(void* target);

  // The scheduler of the running scene, made on first use.
  static BlinkScheduler& Current();
  // The running one if any, without making one.
  static BlinkScheduler* Existing();
  ~BlinkScheduler() override;

  // Queues target for its first blink; callback runs at each of its turns until it leaves.
  Ticket Join(void* target, BlinkCallback callback);
  // Takes a ticket out of the queue it was given by; a ticket of a scheduler that is gone, or
  // an empty one, is left alone. The ticket is emptied.
  static void Leave(Ticket& ticket);
  std::size_t Queued() const { return live; }

  void Update() override;
  const char* TypeName() const override { return "BlinkScheduler"; }

private:
  struct Due {
    double At = 0.0;
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 0;
    bool operator>(const Due& other) const { return At > other.At; }
  };
  struct Member {
    void* Target = nullptr;
    BlinkCallback Callback = nullptr;
    std::uint32_t Generation = 0;
  };

  double Wait(double longest);
  void Drop(std::uint32_t slot, std::uint32_t generation);

  std::uint64_t id = 0;
  std::priority_queue<Due, std::vector<Due>, std::greater<>> queue;
  std::vector<Member> members;
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
  std::mt19937 waits{0x626c696eu};
};

}  // namespace KorrinMirthbay
