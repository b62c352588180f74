/*
 * Looks up an interface element by name through the running engine's UISystem and feeds the input
 * a press and a release at its centre. Tap chains Topmost and CentreOf, and the caller's stepFrame
 * lets the game see each half of the tap.
 */
#include "content/InterfaceTap.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace KorrinMirthbay::content {

engine::GameObject* InterfaceTap::Topmost(const std::string& name) {
  auto* ui = engine::Engine::Current().GetSystem<engine::UISystem>();
  if (!ui) return nullptr;
  // The interface draws canvases by sorting order, then each tree parents first, so the last
  // match in that order is the one on top.
  std::vector<engine::Canvas*> canvases = ui->Canvases();
  // A stable sort keeps canvases of equal order in the sequence the system gave them, which
  // decides ties.
  std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    return a->SortingOrder() < b->SortingOrder();
  });
  engine::GameObject* found = nullptr;
  for (engine::Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled()) continue;
    canvas->Owner().ForEachInTree([&](engine::GameObject& object) {
      if (object.Name() == name && object.ActiveInHierarchy() && !object.IsDestroyed() &&
          object.GetComponent<engine::RectTransform>())
        found = &object;
    });
  }
  return found;
}

engine::Vector2 InterfaceTap::CentreOf(engine::GameObject& element) {
  auto* rect = element.GetComponent<engine::RectTransform>();
  // Without a rectangle the object's own position stands in.
  return rect ? rect->WorldBounds().Center() : element.GetTransform().Position().XY();
}

bool InterfaceTap::Tap(const std::string& name, const std::function<void()>& stepFrame) {
  engine::GameObject* element = Topmost(name);
  if (!element) return false;
  // The point is taken once, so the release still works if the press moves or destroys the
  // element.
  engine::Vector2 p = CentreOf(*element);
  engine::Input::FeedPress(p.x, p.y);
  if (stepFrame) stepFrame();
  engine::Input::FeedRelease(p.x, p.y);
  if (stepFrame) stepFrame();
  return true;
}

}  // namespace KorrinMirthbay::content
