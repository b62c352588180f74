#pragma once
// The bubbles in the player's hand: the held bubble the next shot launches, the next bubble
// beside it, the supply counter, the energy orb and the booster bubbles bought in the level,
// and the end-of-level sequence that spends the leftover bubbles after a win.
#include <cstdint>
#include <string>
#include <vector>

#include "bubbles/BubbleTypes.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "logic/IPlayerBubbles.h"

namespace engine {
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class Bubble;
class BubbleFactory;
class BubblePool;
class Fox;
class GameConfiguration;
class GameLogic;
class GameScreen;
class LevelInfo;
class Shooter;

// Every collaborator of the hand in one aggregate, so that a scene wires it in one place; the
// hand keeps them as its own fields, and Start reports in the log the ones a scene forgot.
struct PlayerBubblesReferences {
  const GameConfiguration* GameConfig = nullptr;
  KorrinMirthbay::GameScreen* GameScreen = nullptr;
  KorrinMirthbay::GameLogic* GameLogic = nullptr;
  KorrinMirthbay::BubblePool* BubblePool = nullptr;
  KorrinMirthbay::BubbleFactory* BubbleFactory = nullptr;
  KorrinMirthbay::Shooter* Shooter = nullptr;
  engine::GameObject* EnergyOrb = nullptr;
  engine::Image* EnergyOrbFill = nullptr;
  // Share of the fill picture's height above and below its disc (the art's transparent margin).
  float EnergyOrbDiscInset = 0.0f;
  engine::ParticleSystem* EnergyOrbParticles = nullptr;
  engine::GameObject* SwapBubblesIcon = nullptr;
  KorrinMirthbay::Fox* Fox = nullptr;
  engine::RectTransform* PrimaryBubblePivot = nullptr;
  engine::RectTransform* SecondaryBubblePivot = nullptr;
  engine::Text* NumBubblesText = nullptr;
  engine::Text* NumBubblesTextBorder = nullptr;
  engine::GameObject* EnergyOrbPartical = nullptr;
};

class PlayerBubbles : public engine::Component, public IPlayerBubbles, public PlayerBubblesReferences {
public:
  // Every move of a bubble between the slots is a three-point path of this many seconds.
  static constexpr float PathSeconds = 0.2f;
  static constexpr float OrbFillStep = 0.2f;
  static constexpr float OrbFillSeconds = 0.1f;

  using References = PlayerBubblesReferences;
  void Wire(const References& references);
  // The names of the collaborators not wired yet, in field order; empty when complete.
  std::vector<std::string> MissingReferences() const;

  bool IsSpecialBubbleActive = false;

  void Start() override;
  void Initialize(const LevelInfo& levelInfo);
  void ShootBubble(engine::Vector2 shootDir, engine::Vector2 hitPoint);
  void ProcessInput(engine::GameObject* go);
  void SwapBubbles();
  // Loads the energy bubble from a full orb; false (nothing done) when it cannot.
  bool CreateEnergyBubble();
  // The fill amount of the orb's picture that shows `share` of its disc's area, for a disc
  // inset by discInset of the picture's height at top and bottom.
  static float OrbFillAmount(float share, float discInset);
  void StopEnergyOrbParticles();
  void CreatePurchasableBoosterBubble(PurchasableBoosterBubbleType bubbleType);
  bool IsPlayingEndGameSequence() const { return isPlayingEndGameSequence; }

  // IPlayerBubbles
  void FillEnergyOrb() override;
  void OnSpecialBubbleShot() override;
  void OnGameEnded() override;
  void OnGameContinued() override;
  void PlayEndOfGameSequence() override;
  int NumBubblesLeft() const override { return numBubblesLeft; }
  bool HasBubblesLeftToShoot() const override { return primaryBubble != nullptr; }
  Bubble* LastShotBubble() const override { return lastShotBubble; }
  engine::Vector3 LastShotDir() const override { return lastShotDir; }

  // Read-only views for the scene, its tests and the headless player.
  engine::GameObject* PrimaryBubble() const { return primaryBubble; }
  engine::GameObject* SecondaryBubble() const { return secondaryBubble; }
  engine::GameObject* CurrentBubble() const { return currentBubble; }
  float EnergyOrbFillLevel() const { return energyOrbFillLevel; }
  bool IsSwapping() const { return swappingBubbles; }
  bool IsSpawningNextBubbles() const { return spawningNextBubbles; }
  // A held bubble sits in its slot, neither on its way there nor being swapped: a booster
  // loaded now goes where the player sees it.
  bool IsHeldBubbleAtRest() const { return primaryBubble && !spawningNextBubbles && !swappingBubbles; }
  engine::Vector3 PrimarySlot() const;
  engine::Vector3 SecondarySlot() const;
  const char* TypeName() const override { return "PlayerBubbles"; }

private:
  engine::Routine SpawnInitialBubbles();
  engine::Routine SpawnNextBubbles(float delay);
  engine::Routine PlayEndGameSequence();
  engine::GameObject* NewBubbleAt(engine::Vector3 position);
  void ShowCount(int count);
  void SetHeldColliderEnabled(bool colliderOn);
  void PlayOrbParticles();

  const LevelInfo* currentLevelInfo = nullptr;
  engine::GameObject* primaryBubble = nullptr;
  engine::GameObject* secondaryBubble = nullptr;
  engine::GameObject* currentBubble = nullptr;
  bool swappingBubbles = false;
  bool spawningNextBubbles = false;
  int numBubblesLeft = 0;
  float energyOrbFillLevel = 0.0f;
  Bubble* lastShotBubble = nullptr;
  engine::Vector3 lastShotDir{};
  bool isPlayingEndGameSequence = false;
};

}  // namespace KorrinMirthbay
