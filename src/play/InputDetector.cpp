#include "play/InputDetector.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Collider2D.h"
#include "engine/UISystem.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"

namespace KorrinMirthbay {

void InputDetector::Start() { mainCamera = engine::Camera::Main(); }

void InputDetector::Update() {
  bool down = false;
  engine::Vector2 position;
  if (engine::Input::TouchCount() > 0) {
    engine::Touch touch = engine::Input::GetTouch(0);
    down = touch.phase == engine::TouchPhase::Began;
    position = touch.position;
  } else {
    down = engine::Input::GetMouseButtonDown(0);
    position = engine::Input::MousePosition();
  }
  if (down) RoutePress(position);
}

bool InputDetector::IsOrUnder(engine::GameObject* hit, engine::GameObject* target) const {
  return target && hit && (hit == target || hit->IsChildOf(target));
}

void InputDetector::RoutePress(engine::Vector2 screenPoint) {
  if (!gameScreen || !shooter || !playerBubbles) return;
  if (!gameScreen->CurrentPopups.empty()) return;
  if (auto* ui = engine::Engine::Current().GetSystem<engine::UISystem>()) {
    std::vector<engine::RaycastResult> hits = ui->RaycastAll(screenPoint);
    if (!hits.empty()) {
      engine::GameObject* top = hits.front().gameObject;
      shooter->SetInputEnabled(false);
      // A press on any other interface element (pause, boosters) is that element's, never an aim.
      if (IsOrUnder(top, swapBubblesIcon)) playerBubbles->ProcessInput(swapBubblesIcon);
      else if (IsOrUnder(top, energyOrb)) playerBubbles->ProcessInput(energyOrb);
      return;
    }
  }
  if (!mainCamera) mainCamera = engine::Camera::Main();
  if (!mainCamera) return;
  engine::Vector2 world = mainCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}).XY();
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(world, {0.0f, 0.0f});
  if (hit) {
    shooter->SetInputEnabled(false);
    playerBubbles->ProcessInput(hit.Object());
  } else {
    shooter->SetInputEnabled(true);
  }
}

}  // namespace KorrinMirthbay
