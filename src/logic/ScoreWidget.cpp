/*
 * Shows the score as a number, a bar and three stars. Fill stores the thresholds and must run
 * before scores arrive, because UpdateProgressBar measures against them. Each star's achieved flag
 * makes its effects play once per Fill.
 */
#include "logic/ScoreWidget.h"

#include <string>

#include "bubbles/PieceAnimation.h"
#include "core/SoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIParticles.h"
#include "logic/ScoreStarWidget.h"

namespace KorrinMirthbay {

void ScoreWidget::Fill(std::int32_t score1, std::int32_t score2, std::int32_t score3) {
  if (progressBarImage) progressBarImage->SetFillAmount(0.0f);
  star1 = score1;
  star2 = score2;
  star3 = score3;
  for (ScoreStarWidget* star : {star1Image, star2Image, star3Image}) {
    if (star) star->Deactivate();
  }
  UpdateProgressBar(0);
  star1Achieved = star2Achieved = star3Achieved = false;
}

std::int32_t ScoreWidget::GetProgressValue(std::int32_t value) const {
  // Without a positive top threshold the bar counts as full, which also avoids dividing by zero.
  if (star3 <= 0) return 100;
  // Widened to 64 bits because value * 100 can overflow 32. The division truncates: 1500 of 4000
  // gives 37, a fill of 0.37.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * 100 / star3);
}

void ScoreWidget::UpdateProgressBar(std::int32_t score) {
  if (scoreText) scoreText->SetText(engine::LocalizedText::Number(score));
  if (progressBarImage) progressBarImage->SetFillAmount(static_cast<float>(GetProgressValue(score)) / 100.0f);
  // Separate tests rather than an else chain, so one large jump in score can light several stars
  // at once.
  if (score >= star1 && !star1Achieved) Reach(star1Achieved, star1Image, star1Particles);
  if (score >= star2 && !star2Achieved) Reach(star2Achieved, star2Image, star2Particles);
  if (score >= star3 && !star3Achieved) Reach(star3Achieved, star3Image, star3Particles);
}

void ScoreWidget::Reach(bool& achieved, ScoreStarWidget* star, engine::UIParticles* particles) {
  // A reference to the caller's flag, so setting it here stops later updates from repeating the
  // effects.
  achieved = true;
  if (star) {
    star->Activate();
    PieceAnimation::SetTrigger(&star->Owner(), "Achieved");
  }
  if (particles) particles->Play();
  SoundPlayer::PlaySoundFx("StarProgressBar");
}

}  // namespace KorrinMirthbay
