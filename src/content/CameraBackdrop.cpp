/*
 * Places and scales its object against the main camera's view. Start offers the sprite for the
 * side bars and makes the first fit; Update then calls Refit, which does nothing while the view
 * equals lastView. A Mode or size changed later therefore shows only at the next change of view.
 */
#include "content/CameraBackdrop.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace KorrinMirthbay::content {

void CameraBackdrop::Start() {
  // The sky also fills the bars beside the play area in a window wider than the game.
  engine::Camera* camera = engine::Camera::Main();
  auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
  if (Mode == Fit::Fill && camera && renderer) camera->SetBarsBackdrop(renderer->GetSprite());
  Refit();
}

void CameraBackdrop::Refit() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  engine::Rect view = camera->ViewRect();
  if (view == lastView) return;
  lastView = view;
  engine::Transform& t = GetTransform();
  auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
  // Without a sprite, 1 by 1 stands in so that the divisions below still work.
  engine::Vector2 size =
      renderer && renderer->GetSprite() ? renderer->GetSprite()->Size() : engine::Vector2{1.0f, 1.0f};
  switch (Mode) {
    case Fit::Fill:
      t.SetPosition({view.Center().x, view.Center().y, 0.0f});
      // The extra 2 percent laps over the view's edges: a view 10 wide and a sprite 4 wide give a
      // scale of 2.55, so 10.2 across.
      t.SetLocalScale({view.width / size.x * 1.02f, view.height / size.y * 1.02f, 1.0f});
      break;
    case Fit::Bottom: {
      float h = view.height * HeightFraction;
      t.SetLocalScale({view.width / size.x * 1.02f, h / size.y, 1.0f});
      // With view.y = -5, a height of 10 and a fraction of 0.25, h is 2.5 and the object sits at y
      // = -3.75.
      t.SetPosition({view.Center().x, view.y + h * 0.5f, 0.0f});
      break;
    }
    // The centre goes one radius outside the edge: a left edge at -3 and a radius of 100 give x =
    // -103.
    case Fit::LeftWall: t.SetPosition({view.x - WallRadius, view.Center().y, 0.0f}); break;
    case Fit::RightWall: t.SetPosition({view.XMax() + WallRadius, view.Center().y, 0.0f}); break;
    case Fit::ViewPoint:
      t.SetPosition({view.x + view.width * ViewAnchor.x, view.y + view.height * ViewAnchor.y, 0.0f});
      break;
  }
}

}  // namespace KorrinMirthbay::content
