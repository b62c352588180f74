#pragma once
// A coloured bubble: matches by its Type, may wear an ice or cloud cover as its second child,
// blinks now and then, and knows whether it is on screen.
#include "bubbles/BlinkScheduler.h"
#include "level/Bubble.h"

namespace KorrinMirthbay {

class UpdateVisibility;

class ColorBubble : public Bubble {
public:
  ColorBubbleType Type = ColorBubbleType::Blue;
  KorrinMirthbay::CoverType CoverType = KorrinMirthbay::CoverType::None;

  std::optional<ColorBubbleType> MatchColor() const override { return Type; }
  // A colour bubble that carries a collectable is a colour bubble too.
  static constexpr bool IsKind(PieceKind kind) { return kind == PieceKind::Color || kind == PieceKind::ZeriZedi; }
  PieceKind Kind() const override { return PieceKind::Color; }
  std::int32_t TileCode() const override { return ToInt(CoverType) * 100 + ToInt(Type); }

  void Awake() override;
  void OnEnable() override;
  // Restores the visual and gives the cover back to its pool.
  void OnDisable() override;
  // Leaves the blink queue for good.
  void OnDestroy() override;
  // Every BubbleBlinkRate seconds, one draw from the seeded stream, kept for seeded runs; between
  // draws the time is kept by the SeededDrawSchedule and the bubble takes no Update.
  void Update() override;
  void ShowExplosionFx(FxPool& fxPool) override;

  // True while the visual (the first child) is within the camera's view.
  bool Visible() const;
  // The cover object (second child), or none.
  engine::GameObject* Cover() const;

  const char* TypeName() const override { return "ColorBubble"; }

private:
  friend class SeededDrawSchedule;
  // Back into the Update pass with the time since the last draw.
  void ResumeDrawTimer(float elapsed);

  // A blink at its turn, when the face is on screen (one off screen would only wake its animator).
  static void Blink(void* self);

  BlinkScheduler::Ticket blinkTicket;
  float drawTime = 0.0f;
  std::int32_t heldTimer = -1;  // the schedule's timer that holds drawTime, or -1
  std::size_t heldSlot = 0;
  engine::GameObject* childTransform = nullptr;
  engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};
  UpdateVisibility* visibility = nullptr;
};

}  // namespace KorrinMirthbay
