#include "ui/BaseScreen.h"

#include <algorithm>

#include "core/SoundPlayer.h"
#include "engine/platform/Log.h"
#include "engine/render/BarsShade.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/Popup.h"
#include "ui/ScreenTransition.h"

namespace KorrinMirthbay {

void BaseScreen::Start() { SoundPlayer::Initialize(); }

void BaseScreen::Update() {
  for (engine::Key key : {engine::Key::Escape, engine::Key::Back, engine::Key::Space}) {
    if (engine::Input::GetKeyDown(key)) OnKeyDown(key);
  }
  ShadeBarsLikePanels();
}

void BaseScreen::ShadeBarsLikePanels() {
  // The darkest popup panel on the canvas, those fading out included, darkens the bars beside
  // the play area as much, so that a wide window dims as a whole.
  float darkest = 0.0f;
  if (Canvas) {
    for (std::size_t i = 0; i < Canvas->ChildCount(); ++i) {
      engine::GameObject* child = Canvas->GetChild(i);
      if (child->Name() != kPanelName || !child->ActiveInHierarchy()) continue;
      if (const auto* image = child->GetComponent<engine::Image>()) darkest = std::max(darkest, image->GetColor().a);
    }
  }
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  auto* shade = camera->Owner().GetComponent<engine::BarsShade>();
  if (!shade) {
    if (darkest <= 0.0f) return;
    shade = &camera->Owner().AddComponent<engine::BarsShade>();
  }
  shade->Darkness = darkest;
}

void BaseScreen::OnKeyDown(engine::Key key) {
  // Escape and the back key pressed together are one press.
  if (key == engine::Key::Escape || (key == engine::Key::Back && !engine::Input::GetKeyDown(engine::Key::Escape))) {
    OnBackPressed();
  }
}

void BaseScreen::OnBackPressed() {
  if (BackToTopPopup() || !BackTransition || leaving) return;
  // A second press during the fade must not start a second one.
  leaving = true;
  BackTransition->PerformTransition();
}

bool BaseScreen::BackToTopPopup() {
  if (pendingPopups > 0) return true;
  if (CurrentPopups.empty()) return false;
  engine::GameObject* top = CurrentPopups.back().Get();
  if (auto* popup = top ? top->GetComponent<Popup>() : nullptr) {
    popup->OnBackPressed();
  } else {
    CloseCurrentPopup();
  }
  return true;
}

engine::Routine BaseScreen::OpenPopupRoutine(std::string popupName, std::function<void(engine::GameObject&)> onOpened) {
  // Templates live in memory; the load still finishes on a later frame, as a real load would.
  ++pendingPopups;
  co_await engine::NextFrame();
  --pendingPopups;
  const engine::Template* tmpl = engine::Templates::Find(popupName);
  if (!tmpl) {
    engine::Log::Error("No popup template at \"" + popupName + "\"");
    co_return;
  }
  engine::GameObject* panel = engine::GameObject::Create(kPanelName, Canvas);
  panel->AddComponent<engine::RectTransform>().Stretch();
  auto& image = panel->AddComponent<engine::Image>();
  image.SetColor(engine::Color{0, 0, 0, 0});
  currentPanels.push_back(panel->Ref());
  engine::Tweens::DOFade(image, kPanelAlpha, kPanelFadeSeconds);

  engine::GameObject* popup = engine::GameObject::Instantiate(*tmpl, Canvas, false);
  if (auto* p = popup->GetComponent<Popup>()) p->ParentScreen = this;
  if (onOpened) onOpened(*popup);
  CurrentPopups.push_back(popup->Ref());
  currentPaths.push_back(popupName);
  OnOpenPopup();
}

std::vector<std::string> BaseScreen::OpenPopupPaths() const { return currentPaths; }

std::string BaseScreen::TopPopupPath() const { return currentPaths.empty() ? std::string() : currentPaths.back(); }

bool BaseScreen::IsPopupOpen(const std::string& popupName) const {
  for (const std::string& path : currentPaths) {
    if (path == popupName) return true;
  }
  return false;
}

void BaseScreen::CloseCurrentPopup() {
  if (CurrentPopups.empty()) return;
  engine::GameObject* top = CurrentPopups.back().Get();
  if (!top) {
    ClosePopup();
    return;
  }
  if (auto* popup = top->GetComponent<Popup>()) {
    popup->Close();
  } else {
    ClosePopup();
    engine::GameObject::Destroy(top);
  }
}

void BaseScreen::ClosePopup() {
  if (CurrentPopups.empty()) return;
  CurrentPopups.pop_back();
  if (!currentPaths.empty()) currentPaths.pop_back();
  // The panel goes with its popup even when the popup object is already gone: a panel left
  // behind would keep the screen dark for good.
  if (currentPanels.empty()) return;
  engine::ObjectRef panelRef = currentPanels.back();
  currentPanels.pop_back();
  engine::GameObject* panel = panelRef.Get();
  if (!panel) return;
  auto* image = panel->GetComponent<engine::Image>();
  if (!image) {
    engine::GameObject::Destroy(panel);
    OnOpenClose();
    return;
  }
  // A panel on its way out no longer holds back touches meant for the screen below.
  image->RaycastTarget = false;
  engine::Sequence::Create()
      .Append(engine::Tweens::DOFade(*image, 0.0f, kPanelFadeSeconds))
      .AppendCallback([this, panelRef] {
        engine::GameObject::Destroy(panelRef.Get());
        OnOpenClose();
      })
      .SetTarget(&Owner());
}

}  // namespace KorrinMirthbay
