/*
 * Shows score progress against three thresholds. Setup must run before UpdateScore: with the
 * initial zero thresholds, a score of 0 would light all the stars. The image and text pointers are
 * assigned from outside and may be null.
 */
#include "content/ScoreBar.h"

#include <algorithm>
#include <string>

#include "content/GameArt.h"
#include "core/SoundPlayer.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"

namespace KorrinMirthbay::content {

void ScoreBar::Setup(std::int32_t star1, std::int32_t star2, std::int32_t star3) {
  thresholds = {star1, star2, star3};
  starsReached = 0;
  if (Fill) Fill->SetFillAmount(0.0f);
  float top = static_cast<float>(std::max(star3, 1));
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    if (!Stars[i]) continue;
    Stars[i]->SetSprite(GameArt::Get().Sprite("ui/star_off"));
    // With thresholds 1000, 2000 and 4000 the first star sits at 0.25 * 432 - 216 = -108. The 0.12
    // minimum keeps low thresholds off the left end.
    float x = std::clamp(static_cast<float>(thresholds[i]) / top, 0.12f, 1.0f) * BarWidth - BarWidth * 0.5f;
    engine::RectTransform& rt = Stars[i]->GetRectTransform();
    rt.SetAnchoredPosition({x, rt.AnchoredPosition().y});
  }
  if (ScoreText) ScoreText->SetText("0");
}

void ScoreBar::UpdateScore(std::int32_t score) {
  if (ScoreText) ScoreText->SetText(std::to_string(score));
  float top = static_cast<float>(std::max(thresholds[2], 1));
  if (Fill) engine::Tweens::DOFillAmount(*Fill, std::clamp(static_cast<float>(score) / top, 0.0f, 1.0f), 0.3f);
  // One jump can light several stars. Thresholds must ascend, and counting before the null check
  // lets the loop end.
  while (starsReached < 3 && score >= thresholds[static_cast<std::size_t>(starsReached)]) {
    engine::Image* star = Stars[static_cast<std::size_t>(starsReached)];
    ++starsReached;
    if (!star) continue;
    star->SetSprite(GameArt::Get().Sprite("ui/star_on"));
    engine::Tweens::DOPunchScale(&star->Owner(), {0.45f, 0.45f, 0.0f}, 0.45f, 6, 0.5f);
    SoundPlayer::PlaySoundFx("StarProgressBar");
  }
}

}  // namespace KorrinMirthbay::content
