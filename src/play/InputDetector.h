#pragma once
// Decides, for each new press, whether it is meant for an object under the finger (the next
// bubble, the swap icon, the energy orb) or for aiming.
#include <string>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace KorrinMirthbay {

class GameScreen;
class PlayerBubbles;
class Shooter;

class InputDetector : public engine::Component {
public:
  // Every collaborator in one aggregate, so that a scene wires the press routing in one place;
  // Start reports in the log the ones a scene forgot.
  struct References {
    KorrinMirthbay::GameScreen* GameScreen = nullptr;
    KorrinMirthbay::PlayerBubbles* PlayerBubbles = nullptr;
    KorrinMirthbay::Shooter* Shooter = nullptr;
    engine::GameObject* SwapBubblesIcon = nullptr;
    engine::GameObject* EnergyOrb = nullptr;
  };
  void Wire(const References& references);
  // The names of the collaborators not wired yet, in field order; empty when complete.
  std::vector<std::string> MissingReferences() const;

  // Collaborators, wired when the scene is built.
  GameScreen* gameScreen = nullptr;
  PlayerBubbles* playerBubbles = nullptr;
  Shooter* shooter = nullptr;
  engine::GameObject* swapBubblesIcon = nullptr;
  engine::GameObject* energyOrb = nullptr;

  void Start() override;
  void Update() override;
  // Routes one press at a screen point (pixels, origin bottom-left).
  void RoutePress(engine::Vector2 screenPoint);
  const char* TypeName() const override { return "InputDetector"; }

private:
  bool IsOrUnder(engine::GameObject* hit, engine::GameObject* target) const;
  engine::Camera* mainCamera = nullptr;
};

}  // namespace KorrinMirthbay
