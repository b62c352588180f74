/*
 * Polls the game state once per frame and turns the fish collected so far into a count of those
 * left. Show ignores an unchanged count, so text, tick, sound and punch are touched only on a
 * change.
 */
#include "content/GoalsDisplay.h"

#include <algorithm>
#include <string>

#include "core/SoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "logic/GameLogic.h"
#include "logic/GameState.h"

namespace KorrinMirthbay::content {

void GoalsDisplay::SetTarget(std::int32_t amount) {
  target = amount;
  // Makes Show see a change even for the same amount, and keeps a target of 0 from playing the
  // goal sound.
  shown = -1;
  Show(amount);
}

void GoalsDisplay::Show(std::int32_t remaining) {
  if (remaining == shown) return;
  bool reached = shown > 0 && remaining == 0;
  shown = remaining;
  if (CountText) {
    CountText->SetText(std::to_string(remaining));
    CountText->Owner().SetActive(remaining > 0);
  }
  if (Check) Check->Owner().SetActive(remaining == 0);
  if (reached) SoundPlayer::PlaySoundFx("ReachedGoal");
  if (shown >= 0) engine::Tweens::DOPunchScale(&Owner(), {0.15f, 0.15f, 0.0f}, 0.3f, 5, 0.5f);
}

void GoalsDisplay::Update() {
  if (!GameLogic) return;
  std::int32_t collected = GameLogic->GetGameState().GetCollectedCollectables(CollectableBubbleType::Fish);
  // Collecting more than asked stays at zero: target 5 with 7 collected shows 0.
  Show(std::max(target - collected, 0));
}

}  // namespace KorrinMirthbay::content
