#pragma once
// What the match engine asks of the player's bubble queue. The queue implements it; tests fake it.
#include "engine/platform/Math.h"

namespace KorrinMirthbay {

class Bubble;

class IPlayerBubbles {
public:
  virtual ~IPlayerBubbles() = default;

  // One destruction batch started: charges the energy orb one step.
  virtual void FillEnergyOrb() = 0;
  // An energy or booster bubble has been resolved: the held bubble is current again.
  virtual void OnSpecialBubbleShot() = 0;
  // The game ended (won or lost): stops the orb's particles.
  virtual void OnGameEnded() = 0;
  // A paid continue: refills the supply and brings up a new pair.
  virtual void OnGameContinued() = 0;
  // After a win with bubbles left: spends them one by one for score, then the win popup.
  virtual void PlayEndOfGameSequence() = 0;
  // The supply counter.
  virtual int NumBubblesLeft() const = 0;
  // True while a bubble is loaded in the shooter.
  virtual bool HasBubblesLeftToShoot() const = 0;
  // The bubble of the latest launch (the centre of every ring explosion), or none.
  virtual Bubble* LastShotBubble() const = 0;
  // Direction of the latest launch, z 0; the landed shot shakes along it.
  virtual engine::Vector3 LastShotDir() const = 0;
};

}  // namespace KorrinMirthbay
