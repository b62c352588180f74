#pragma once
// Keeps the colour bubbles' old draw from the game's seeded stream (one every BubbleBlinkRate
// seconds per bubble, value unused) at exactly the frames and places in the Update pass where
// it always came, without an Update per bubble per frame. Bubbles whose timers read the same at
// the same frame share one timer here; a timer that comes due puts its bubbles back into the
// Update pass for that frame, where each takes its draw in creation order and hands its timer
// back. The schedule must come before its bubbles in creation order (it is made before the
// pools), so that it is visited ahead of them in every frame; a bubble made earlier keeps its
// own Update.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class ColorBubble;

class SeededDrawSchedule : public engine::Component {
public:
  // The schedule of the running scene, made on first use.
  static SeededDrawSchedule& Current();
  static SeededDrawSchedule* Existing();
  ~SeededDrawSchedule() override;

  // Whether the bubble may hand its timer over: the schedule is live and is visited before it.
  bool CanHold(const ColorBubble& bubble) const;
  // Takes the timer of a bubble that has just had this frame's Update, `elapsed` seconds since
  // its last draw; the bubble stops updating until its next draw is due.
  void Hold(ColorBubble& bubble, float elapsed);
  // Gives a held timer back: the time since the last draw as of the bubble's last Update, or
  // of the Update it would have had by now this frame.
  float Release(ColorBubble& bubble);
  // Timers kept (for tests).
  std::size_t TimerCount() const { return groups.size() - freeGroups.size(); }

  void Update() override;
  void OnDisable() override;
  const char* TypeName() const override { return "SeededDrawSchedule"; }

private:
  struct Timer {
    float Elapsed = 0.0f;  // as of frame Frame
    float Before = 0.0f;   // as of the frame before, while Frame is the current one
    std::int64_t Frame = 0;
    std::vector<ColorBubble*> Members;
  };

  std::int64_t FrameNow() const;
  void Leave(ColorBubble& bubble);
  float ElapsedFor(const Timer& timer, const ColorBubble& bubble) const;

  std::vector<Timer> groups;
  std::vector<std::int32_t> freeGroups;
  // The timers made this frame, where bubbles with the same reading join each other.
  std::vector<std::int32_t> madeThisFrame;
  std::int64_t madeFrame = -1;
};

}  // namespace KorrinMirthbay
