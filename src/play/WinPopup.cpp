/*
 * Presents a win: stars scale in, the score counts up, and a button leads to the next level.
 * SetStars has to run before Start, because Start reads starsShown to decide which stars get
 * sparkles and sound. NextLevelNum serves both the button's visibility and its action, so the two
 * agree on the level.
 */
#include "play/WinPopup.h"

#include <array>
#include <cmath>
#include <string>

#include "core/SoundPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "level/FileUtils.h"
#include "play/GameScreen.h"
#include "ui/LevelButton.h"

namespace KorrinMirthbay {

void WinPopup::SetStars(std::int32_t n) {
  // Three stars need no change, as starsShown already begins at 3.
  if (n < 0 || n > 2) return;
  starsShown = n;
  const std::array<engine::Image*, 3> stars = {star1, star2, star3};
  const std::array<engine::UIParticles*, 3> particles = {star1Particles, star2Particles, star3Particles};
  // Indexes from n upwards are the unearned ones: n = 1 changes the second and third star.
  for (std::int32_t i = n; i < 3; ++i) {
    if (stars[static_cast<std::size_t>(i)] && disabledStarSprite)
      stars[static_cast<std::size_t>(i)]->SetSprite(disabledStarSprite);
    if (engine::UIParticles* p = particles[static_cast<std::size_t>(i)]) {
      p->Stop();
      p->Owner().SetActive(false);
    }
  }
}

std::int32_t WinPopup::NextLevelNum() const {
  const auto* screen = dynamic_cast<const GameScreen*>(ParentScreen);
  return screen ? screen->PlayedLevelNum() + 1 : 0;
}

void WinPopup::OnNextButtonPressed() {
  const std::int32_t next = NextLevelNum();
  // Outside a GameScreen NextLevelNum is 0, so the press does nothing.
  if (!ParentScreen || next < 1) return;
  LevelButton::OpenStartPopup(*ParentScreen, next);
}

void WinPopup::Start() {
  EndGamePopup::Start();
  // After the last level there is nowhere to go on to.
  const std::int32_t next = NextLevelNum();
  // After winning level 7 the button stays only if "Levels/8" exists.
  if (nextButton && (next < 1 || !FileUtils::FileExists("Levels/" + std::to_string(next))))
    nextButton->SetActive(false);
  // The earned stars pop in one after another, each with its sparkles and chime.
  const std::array<engine::Image*, 3> stars = {star1, star2, star3};
  const std::array<engine::UIParticles*, 3> particles = {star1Particles, star2Particles, star3Particles};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    engine::GameObject* star = &stars[i]->Owner();
    const bool earned = static_cast<std::int32_t>(i) < starsShown;
    // The stars start at 0.25, 0.60 and 0.95 seconds; sparkles and sound follow 0.2 later.
    const float delay = 0.25f + StarInterval * static_cast<float>(i);
    star->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::Tweens::DOScale(star, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(delay);
    // An unearned star still scales in, but silently.
    if (!earned) continue;
    engine::UIParticles* sparkles = particles[i];
    Invoke(
        [sparkles] {
          // The sound does not depend on the sparkles, so a star without particles still chimes.
          if (sparkles && sparkles->Owner().ActiveInHierarchy()) sparkles->Play();
          SoundPlayer::PlaySoundFx("StarProgressBar");
        },
        delay + 0.2f);
  }
  // A score of zero or less leaves the label untouched.
  if (scoreText && score > 0) {
    const std::int32_t target = score;
    engine::Text* text = scoreText;
    text->SetText("0");
    engine::Tweens::Virtual(0.0f, static_cast<float>(target), CountUpSeconds, [text](float v) {
      text->SetText(engine::LocalizedText::Number(static_cast<std::int32_t>(std::lround(v))));
    }).SetTarget(&Owner());
  }
}

}  // namespace KorrinMirthbay
