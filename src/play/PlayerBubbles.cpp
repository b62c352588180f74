/*
 * Keeps the hand supplied and launches from it. Initialize resets the state and starts a routine
 * that fills both slots; after a normal shot SpawnNextBubbles moves the second bubble up and makes
 * another while the supply lasts. primaryBubble is the normal bubble in hand, while currentBubble
 * is what the next shot launches: the two differ while a special bubble is loaded, and
 * currentBubble is null after a shot. The swapping and spawning flags keep these pointers from
 * being exchanged in mid-move. Continuing a game and the end sequence reuse the same spawn
 * routines.
 */
#include "play/PlayerBubbles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "bubbles/BubbleFactory.h"
#include "bubbles/BubblePool.h"
#include "bubbles/GameplayConstants.h"
#include "core/BoosterKinds.h"
#include "core/ObjectPool.h"
#include "core/PieceAnimation.h"
#include "core/SoundPlayer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/Bubble.h"
#include "level/LevelInfo.h"
#include "logic/GameConfiguration.h"
#include "logic/GameLogic.h"
#include "play/CanvasUtils.h"
#include "play/Fox.h"
#include "play/GameScreen.h"
#include "play/Shooter.h"
#include "ui/TapRefusal.h"

namespace KorrinMirthbay {

namespace {
// Offset of a path's middle point. A swap adds it for one bubble and subtracts it for the other,
// so they bow to opposite sides.
constexpr engine::Vector3 kArc{1.5f, 0.5f, 0.0f};
}

// Converted from the canvas pivot at each call, so the slot follows the pivot. Without a pivot it
// is the world origin.
engine::Vector3 PlayerBubbles::PrimarySlot() const {
  return PrimaryBubblePivot ? engine::Vector3(CanvasUtils::CanvasToWorldPoint(*PrimaryBubblePivot)) : engine::Vector3{};
}

engine::Vector3 PlayerBubbles::SecondarySlot() const {
  return SecondaryBubblePivot ? engine::Vector3(CanvasUtils::CanvasToWorldPoint(*SecondaryBubblePivot))
                              : engine::Vector3{};
}

// Assigns just the base part that holds the references; the supply, the orb level and the bubbles
// in hand stay untouched.
void PlayerBubbles::Wire(const References& references) { static_cast<References&>(*this) = references; }

std::vector<std::string> PlayerBubbles::MissingReferences() const {
  std::vector<std::string> missing;
  auto check = [&missing](const void* reference, const char* name) {
    if (!reference) missing.emplace_back(name);
  };
  check(GameConfig, "GameConfig");
  check(GameScreen, "GameScreen");
  check(GameLogic, "GameLogic");
  check(BubblePool, "BubblePool");
  check(BubbleFactory, "BubbleFactory");
  check(Shooter, "Shooter");
  check(EnergyOrb, "EnergyOrb");
  check(EnergyOrbFill, "EnergyOrbFill");
  check(EnergyOrbParticles, "EnergyOrbParticles");
  check(SwapBubblesIcon, "SwapBubblesIcon");
  check(Fox, "Fox");
  check(PrimaryBubblePivot, "PrimaryBubblePivot");
  check(SecondaryBubblePivot, "SecondaryBubblePivot");
  check(NumBubblesText, "NumBubblesText");
  check(NumBubblesTextBorder, "NumBubblesTextBorder");
  check(EnergyOrbPartical, "EnergyOrbPartical");
  return missing;
}

void PlayerBubbles::Start() {
  // Every use tolerates a missing collaborator, so play goes on; but a scene that forgot one
  // loses part of the hand silently, and the log is where that shows.
  const std::vector<std::string> missing = MissingReferences();
  if (missing.empty()) return;
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  engine::Log::Warning("PlayerBubbles started without " + names);
}

void PlayerBubbles::ShowCount(int count) {
  std::string text = std::to_string(std::max(count, 0));
  if (NumBubblesText) NumBubblesText->SetText(text);
  if (NumBubblesTextBorder) NumBubblesTextBorder->SetText(text);
}

void PlayerBubbles::Initialize(const LevelInfo& levelInfo) {
  IsSpecialBubbleActive = false;
  // Kept as a pointer and read again by the end sequence, so the level info must outlive the play
  // of this level.
  currentLevelInfo = &levelInfo;
  primaryBubble = secondaryBubble = currentBubble = nullptr;
  energyOrbFillLevel = 0.0f;
  swappingBubbles = spawningNextBubbles = false;
  if (EnergyOrbFill) EnergyOrbFill->SetFillAmount(0.0f);
  StopEnergyOrbParticles();
  numBubblesLeft = levelInfo.NumBubbles;
  ShowCount(numBubblesLeft);
  if (EnergyOrbPartical) EnergyOrbPartical->SetActive(false);
  StartCoroutine(SpawnInitialBubbles());
}

// Returns null without a factory or when the factory yields no bubble; callers store that as an
// empty slot.
engine::GameObject* PlayerBubbles::NewBubbleAt(engine::Vector3 position) {
  if (!BubbleFactory) return nullptr;
  Bubble* bubble = BubbleFactory->CreateRandomColorBubble();
  if (!bubble) return nullptr;
  bubble->GetTransform().SetPosition(position);
  return &bubble->Owner();
}

// Fills the slots at the end of the frame. Until then a freshly initialized hand has no
// currentBubble, and ShootBubble returns at once.
engine::Routine PlayerBubbles::SpawnInitialBubbles() {
  co_await engine::EndOfFrame();
  if (Shooter) Shooter->GetTransform().SetPosition(PrimarySlot());
  primaryBubble = NewBubbleAt(PrimarySlot());
  secondaryBubble = NewBubbleAt(SecondarySlot());
  currentBubble = primaryBubble;
}

void PlayerBubbles::ShootBubble(engine::Vector2 shootDir, engine::Vector2 hitPoint) {
  if (!currentBubble || swappingBubbles) return;
  if (GameScreen && GameScreen->IsInputLocked) return;
  SoundPlayer::PlaySoundFx("Shoot");
  // Locked after the check above, which then turns away further shots until the screen unlocks
  // input.
  if (GameScreen) GameScreen->LockInput();
  if (Fox) Fox->PlayShootingAnimation();
  lastShotDir = {shootDir.x, shootDir.y, 0.0f};
  engine::Transform& t = currentBubble->GetTransform();
  engine::Vector3 p = t.Position();
  // The launch height comes from hitPoint, while x and z stay those of the bubble.
  t.SetPosition({p.x, hitPoint.y, p.z});
  auto* bubble = currentBubble->GetComponent<Bubble>();
  if (bubble) bubble->Shoot(shootDir.Normalized());
  lastShotBubble = bubble;
  // Cleared so the launched bubble cannot be shot twice. SpawnNextBubbles sets it again after a
  // normal shot, OnSpecialBubbleShot after a special one.
  currentBubble = nullptr;
  // A special bubble costs nothing from the supply and brings no next bubble forward.
  if (IsSpecialBubbleActive) return;
  // The count includes the bubble just shot. From 3 it drops to 2 and the next bubble moves up;
  // from 1 it drops to 0, and the null primaryBubble makes HasBubblesLeftToShoot false.
  --numBubblesLeft;
  if (numBubblesLeft > 0) {
    ShowCount(numBubblesLeft);
    StartCoroutine(SpawnNextBubbles(GameplayConstants::NewBubbleSpawningDelay));
  } else {
    primaryBubble = nullptr;
    ShowCount(0);
  }
}

engine::Routine PlayerBubbles::SpawnNextBubbles(float delay) {
  if (spawningNextBubbles) co_await engine::NextFrame();
  spawningNextBubbles = true;
  co_await engine::WaitForSeconds(delay);
  engine::GameObject* next = secondaryBubble;
  if (!next) co_return;
  engine::Vector3 from = SecondarySlot();
  engine::Vector3 to = PrimarySlot();
  engine::Tweens::DOPath(next, {from, from + kArc, to}, PathSeconds).OnComplete([this, next, to] {
    // The bubble becomes shootable on landing, not when its move starts.
    primaryBubble = currentBubble = next;
    next->GetTransform().SetPosition(to);
    // The count includes the bubble that just landed: with 2 left one more is made for the second
    // slot, with 1 left the landed bubble is the last.
    if (numBubblesLeft >= 2) {
      secondaryBubble = NewBubbleAt(SecondarySlot());
      spawningNextBubbles = false;
    }
  });
}

// Refused while a special bubble is loaded, because the callback sets currentBubble to the normal
// bubble and would displace the special one.
void PlayerBubbles::SwapBubbles() {
  if (swappingBubbles || spawningNextBubbles || !secondaryBubble || !primaryBubble || IsSpecialBubbleActive ||
      isPlayingEndGameSequence)
    return;
  engine::GameObject* held = primaryBubble;
  engine::GameObject* next = secondaryBubble;
  engine::Vector3 p = held->GetTransform().Position();
  engine::Vector3 s = next->GetTransform().Position();
  engine::Tweens::DOPath(next, {s, s + kArc, p}, PathSeconds);
  // Blocks shots and further swaps until the callback. Both paths last PathSeconds, so one
  // callback serves both bubbles.
  swappingBubbles = true;
  engine::Sequence::Create()
      .Append(engine::Tweens::DOPath(held, {p, p - kArc, s}, PathSeconds))
      .AppendCallback([this] {
        // The pointers change after the move, so during it they still name the bubbles by their
        // old slots.
        std::swap(primaryBubble, secondaryBubble);
        currentBubble = primaryBubble;
        swappingBubbles = false;
      })
      .SetTarget(&Owner());
}

// Compares exact pointers, so the caller must pass the icon or orb itself and not a child. Other
// objects are ignored.
void PlayerBubbles::ProcessInput(engine::GameObject* go) {
  if (!go) return;
  if (go == secondaryBubble) {
    SwapBubbles();
  } else if (go == SwapBubblesIcon) {
    // The icon reacts even when SwapBubbles then refuses.
    if (PieceAnimation::HasActiveAnimatorInChildren(*SwapBubblesIcon)) {
      PieceAnimation::SetTriggerInChildren(*SwapBubblesIcon, "Pressed");
    } else {
      // The running punch is ended before a new one starts, so quick taps do not stack their
      // scaling.
      engine::Tweens::KillTweensOf(SwapBubblesIcon, true);
      engine::Tweens::DOPunchScale(SwapBubblesIcon, {-0.15f, -0.15f, 0.0f}, 0.25f, 6, 0.6f);
    }
    SwapBubbles();
  } else if (go == EnergyOrb) {
    if (!CreateEnergyBubble()) TapRefusal::Refuse(*EnergyOrb);
  }
}

void PlayerBubbles::PlayOrbParticles() {
  if (EnergyOrbParticles && !EnergyOrbParticles->IsPlaying()) EnergyOrbParticles->Play();
}

void PlayerBubbles::FillEnergyOrb() {
  energyOrbFillLevel = std::min(energyOrbFillLevel + OrbFillStep, 1.0f);
  // Five steps of 0.2 add up to a hair under 1 in floats; a full orb is a full orb.
  if (energyOrbFillLevel >= 1.0f - 1e-4f) energyOrbFillLevel = 1.0f;
  // The level is a share of the disc's area, so it is converted to a picture height before the
  // tween.
  if (EnergyOrbFill)
    engine::Tweens::DOFillAmount(*EnergyOrbFill, OrbFillAmount(energyOrbFillLevel, EnergyOrbDiscInset), OrbFillSeconds);
  if (energyOrbFillLevel >= 1.0f) PlayOrbParticles();
}

// Works on primaryBubble, not currentBubble: a loaded special bubble shares the slot with the
// normal one, whose collider must be off meanwhile.
void PlayerBubbles::SetHeldColliderEnabled(bool colliderOn) {
  if (!primaryBubble) return;
  if (auto* bubble = primaryBubble->GetComponent<Bubble>()) bubble->SetColliderEnabled(colliderOn);
}

float PlayerBubbles::OrbFillAmount(float share, float discInset) {
  // An empty orb shows nothing even below the disc; a full one fills the picture.
  if (share <= 0.0f) return 0.0f;
  if (share >= 1.0f) return 1.0f;
  // The height h (0 to 1 of the diameter) under which a disc holds that share of its area:
  // the area below h is (t - sin t) / 2 pi with t = 2 acos(1 - 2h), increasing in h.
  float low = 0.0f;
  float high = 1.0f;
  // Bisection: an area below the share moves the lower bound up, otherwise the upper bound comes
  // down. Thirty halvings shrink the interval to about 1e-9. A share of 0.5 gives h = 0.5, and 0.2
  // gives about 0.254, since a disc is narrow at the bottom.
  for (int i = 0; i < 30; ++i) {
    const float h = 0.5f * (low + high);
    const float t = 2.0f * std::acos(1.0f - 2.0f * h);
    const float area = (t - std::sin(t)) / (2.0f * std::numbers::pi_v<float>);
    (area < share ? low : high) = h;
  }
  // Maps h from the disc to the whole picture. With an inset of 0.1, h = 0.254 becomes 0.1 + 0.8 *
  // 0.254, about 0.303.
  return discInset + (1.0f - 2.0f * discInset) * 0.5f * (low + high);
}

bool PlayerBubbles::CreateEnergyBubble() {
  // These checks come before any change, so a refused tap leaves the full orb as it was.
  if (energyOrbFillLevel < 1.0f || IsSpecialBubbleActive || isPlayingEndGameSequence) return false;
  if (!BubblePool || !BubblePool->EnergyBubblePool) return false;
  StopEnergyOrbParticles();
  energyOrbFillLevel = 0.0f;
  IsSpecialBubbleActive = true;
  if (EnergyOrbFill) engine::Tweens::DOFillAmount(*EnergyOrbFill, 0.0f, OrbFillSeconds);
  SetHeldColliderEnabled(false);
  engine::GameObject* energy = BubblePool->EnergyBubblePool->GetObject();
  if (auto* bubble = energy->GetComponent<Bubble>()) bubble->GameLogic = GameLogic;
  engine::Vector3 orb = EnergyOrbFill
                            ? engine::Vector3(CanvasUtils::CanvasToWorldPoint(EnergyOrbFill->GetRectTransform()))
                            : PrimarySlot();
  orb.z = 0.0f;
  energy->GetTransform().SetPosition(orb);
  engine::Tweens::DOPath(energy, {orb, orb + engine::Vector3{-1.5f, 0.5f, 0.0f}, PrimarySlot()}, PathSeconds);
  if (EnergyOrbPartical) EnergyOrbPartical->SetActive(true);
  // primaryBubble keeps the normal bubble, which is how OnSpecialBubbleShot can bring it back.
  currentBubble = energy;
  return true;
}

void PlayerBubbles::StopEnergyOrbParticles() {
  if (EnergyOrbParticles && EnergyOrbParticles->IsPlaying()) EnergyOrbParticles->Stop();
}

void PlayerBubbles::CreatePurchasableBoosterBubble(PurchasableBoosterBubbleType bubbleType) {
  int index = ToInt(bubbleType);
  // Only the kinds that shoot a piece have a pool.
  if (index < 0 || static_cast<std::size_t>(index) >= kBoosterKindCount || !BubblePool ||
      BoosterKindOf(bubbleType).PieceArt.empty())
    return;
  IsSpecialBubbleActive = true;
  SetHeldColliderEnabled(false);
  engine::GameObject* booster = BubblePool->GetPurchasableBoosterBubblePool(index)->GetObject();
  if (auto* bubble = booster->GetComponent<Bubble>()) bubble->GameLogic = GameLogic;
  // Placed straight onto the held bubble, without a path; the slot serves when no bubble is held.
  booster->GetTransform().SetPosition(primaryBubble ? primaryBubble->GetTransform().Position() : PrimarySlot());
  currentBubble = booster;
}

// Undoes the loading of a special bubble: the normal bubble becomes the next shot again and gets
// its collider back. The supply is unchanged.
void PlayerBubbles::OnSpecialBubbleShot() {
  IsSpecialBubbleActive = false;
  currentBubble = primaryBubble;
  SetHeldColliderEnabled(true);
  SoundPlayer::PlaySoundFx("Energy");
  if (EnergyOrbPartical) EnergyOrbPartical->SetActive(false);
}

// Stops the particles but keeps the fill level, so OnGameContinued can restart them for a full
// orb.
void PlayerBubbles::OnGameEnded() { StopEnergyOrbParticles(); }

void PlayerBubbles::OnGameContinued() {
  if (energyOrbFillLevel >= 1.0f) PlayOrbParticles();
  // Replaces the count instead of adding to it.
  numBubblesLeft = GameConfig ? GameConfig->NumExtraBubbles : 0;
  ShowCount(numBubblesLeft);
  // The spawning flag is still set after the last bubble moved up; left so, it would block swaps
  // in the continued game.
  swappingBubbles = spawningNextBubbles = false;
  StartCoroutine(SpawnInitialBubbles());
}

void PlayerBubbles::PlayEndOfGameSequence() { StartCoroutine(PlayEndGameSequence()); }

engine::Routine PlayerBubbles::PlayEndGameSequence() {
  // While set, SwapBubbles and CreateEnergyBubble refuse, so a tap cannot change the hand during
  // the sequence.
  isPlayingEndGameSequence = true;
  co_await engine::WaitForSeconds(GameplayConstants::EndOfGameBubbleSequenceStartingDelay);
  if (BubbleFactory && currentLevelInfo) BubbleFactory->ResetAvailableShootingBubbles(*currentLevelInfo);
  // With 3 left, two rounds destroy the held bubble and bring up the next; the third destroys the
  // last, shows 0 and opens the win popup.
  while (numBubblesLeft >= 1) {
    if (primaryBubble && GameLogic) {
      if (auto* bubble = primaryBubble->GetComponent<Bubble>()) GameLogic->DestroyBubble(bubble, true);
    }
    --numBubblesLeft;
    if (numBubblesLeft < 1) {
      primaryBubble = nullptr;
      ShowCount(0);
      if (GameScreen) GameScreen->OpenWinPopupAsync();
    } else {
      ShowCount(numBubblesLeft);
      StartCoroutine(SpawnNextBubbles(GameplayConstants::NewBubbleSpawningDelay));
    }
    // Used as a wait in seconds, so a larger value is slower. It has to cover the spawning delay
    // plus PathSeconds for the next round to find the new bubble in hand.
    co_await engine::WaitForSeconds(GameplayConstants::EndOfGameBubbleSequenceSpeed);
  }
  co_await engine::EndOfFrame();
  if (GameScreen) GameScreen->CloseLevelCompletedAnimation();
  isPlayingEndGameSequence = false;
}

}  // namespace KorrinMirthbay
