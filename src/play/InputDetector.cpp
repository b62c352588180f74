/*
 * Turns a pointer press into either an action on the hand or permission to aim. Update passes a
 * new press to RoutePress, which asks the interface first and the physics world second; the first
 * hit claims the press. A claimed press switches the shooter's input off, and a press that hits
 * nothing switches it on.
 */
#include "play/InputDetector.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"

namespace KorrinMirthbay {

// Overwrites the five fields together, so a reference left null in the aggregate clears one set
// earlier.
void InputDetector::Wire(const References& references) {
  gameScreen = references.GameScreen;
  playerBubbles = references.PlayerBubbles;
  shooter = references.Shooter;
  swapBubblesIcon = references.SwapBubblesIcon;
  energyOrb = references.EnergyOrb;
}

std::vector<std::string> InputDetector::MissingReferences() const {
  std::vector<std::string> missing;
  auto check = [&missing](const void* reference, const char* name) {
    if (!reference) missing.emplace_back(name);
  };
  check(gameScreen, "GameScreen");
  check(playerBubbles, "PlayerBubbles");
  check(shooter, "Shooter");
  check(swapBubblesIcon, "SwapBubblesIcon");
  check(energyOrb, "EnergyOrb");
  return missing;
}

void InputDetector::Start() {
  // Without the screen, the hand or the aim no press is routed; without an icon its press aims.
  // Either way a scene that forgot one shows in the log.
  const std::vector<std::string> missing = MissingReferences();
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    engine::Log::Warning("InputDetector started without " + names);
  }
  mainCamera = engine::Camera::Main();
}

void InputDetector::Update() {
  const engine::PointerState pointer = engine::Input::Pointer();
  if (pointer.down) RoutePress(pointer.position);
}

// A null target matches nothing, so an icon that was not wired cannot claim a press.
bool InputDetector::IsOrUnder(engine::GameObject* hit, engine::GameObject* target) const {
  return target && hit && (hit == target || hit->IsChildOf(target));
}

void InputDetector::RoutePress(engine::Vector2 screenPoint) {
  if (!gameScreen || !shooter || !playerBubbles) return;
  // An open popup blocks routing before the shooter is touched, so its input setting stays as it
  // was.
  if (!gameScreen->CurrentPopups.empty()) return;
  if (auto* ui = engine::Engine::Current().GetSystem<engine::UISystem>()) {
    std::vector<engine::RaycastResult> hits = ui->RaycastAll(screenPoint);
    if (!hits.empty()) {
      engine::GameObject* top = hits.front().gameObject;
      // Aiming goes off before the icons are compared. The icon itself is passed on instead of the
      // child that was hit, because ProcessInput compares exact pointers.
      shooter->SetInputEnabled(false);
      // A press on any other interface element (pause, boosters) is that element's, never an aim.
      if (IsOrUnder(top, swapBubblesIcon))
        playerBubbles->ProcessInput(swapBubblesIcon);
      else if (IsOrUnder(top, energyOrb))
        playerBubbles->ProcessInput(energyOrb);
      return;
    }
  }
  // Looked up again here in case Start found no main camera.
  if (!mainCamera) mainCamera = engine::Camera::Main();
  if (!mainCamera) return;
  engine::Vector2 world = mainCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}).XY();
  // The zero direction tests the pressed point itself. An object that ProcessInput does not know
  // does nothing there, yet it still keeps the press from aiming.
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(world, {0.0f, 0.0f});
  if (hit) {
    shooter->SetInputEnabled(false);
    playerBubbles->ProcessInput(hit.Object());
  } else {
    shooter->SetInputEnabled(true);
  }
}

}  // namespace KorrinMirthbay
