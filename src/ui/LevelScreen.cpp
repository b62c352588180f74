#include "ui/LevelScreen.h"

#include <algorithm>
#include <vector>

#include "core/ProgressKeys.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/DeviceShape.h"
#include "ui/HomeScreen.h"
#include "ui/InfoPopup.h"
#include "ui/LevelAvatar.h"
#include "ui/LevelButton.h"

namespace KorrinMirthbay {

std::int32_t LevelScreen::CurrentLevel() { return std::max(ProgressKeys::NextLevel().Get(), 1); }

engine::Vector2 LevelScreen::AvatarPositionAbove(LevelButton& button) const {
  engine::Vector2 p = button.Owner().GetComponent<engine::RectTransform>()->AnchoredPosition();
  return {p.x, p.y + AvatarLift};
}

void LevelScreen::Start() {
  BaseScreen::Start();
  if (scrollRect) scrollRect->Vertical = false;
  if (!scrollView) return;
  if (avatarTemplate.Build) avatar = engine::GameObject::Instantiate(avatarTemplate, scrollView, false);

  const std::int32_t current = CurrentLevel();
  const bool tablet = DeviceShape::IsTabletAndLog();

  std::vector<LevelButton*> buttons;
  scrollView->GetComponentsInChildren(buttons, true);
  targetButton = nullptr;
  for (LevelButton* b : buttons) {
    if (b->NumLevel == current) {
      targetButton = b;
      break;
    }
  }
  if (!targetButton && !buttons.empty()) targetButton = buttons.back();

  if (tablet && scrollRect) {
    if (auto* view = scrollRect->Owner().GetComponent<engine::RectTransform>()) {
      // Its top edge goes up; the bottom edge stays where it was, so no strip of the
      // screen is left without map below it.
      engine::Vector2 p = view->AnchoredPosition();
      engine::Vector2 size = view->SizeDelta();
      view->SetAnchoredPosition({p.x, p.y + TabletViewLift * (1.0f - view->Pivot().y)});
      view->SetSizeDelta({size.x, size.y + TabletViewLift});
    }
  }
  if (!targetButton) {
    FinishArranging();
    return;
  }
  ScrollTo(*targetButton);

  const engine::Vector2 destination = AvatarPositionAbove(*targetButton);
  auto* avatarRect = avatar ? avatar->GetComponent<engine::RectTransform>() : nullptr;
  LevelButton* from = nullptr;
  if (ProgressKeys::UnlockedNextLevel().Get() == 1) {
    const std::int32_t last = ProgressKeys::LastSelectedLevel().Get();
    for (LevelButton* b : buttons) {
      if (b->NumLevel == last) from = b;
    }
  }
  if (from && avatarRect) {
    // The level just won unlocked the next: the avatar walks there from the won one, and the
    // map scrolls only once it has arrived.
    avatarRect->SetAnchoredPosition(AvatarPositionAbove(*from));
    const engine::Vector2 start = avatarRect->AnchoredPosition();
    engine::Tween walk = engine::Tweens::Virtual(0.0f, 1.0f, WalkSeconds, [avatarRect, start, destination](float t) {
                           avatarRect->SetAnchoredPosition(start + (destination - start) * t);
                         }).SetTarget(avatar);
    engine::Sequence::Create()
        .AppendInterval(WalkDelay)
        .Append(walk)
        .AppendCallback([this] { FinishArranging(); })
        .SetTarget(&Owner());
    return;
  }
  if (avatarRect) avatarRect->SetAnchoredPosition(destination);
  FinishArranging();
}

void LevelScreen::FinishArranging() {
  if (avatar) {
    if (auto* a = avatar->GetComponent<LevelAvatar>()) a->StartFloatingAnimation();
  }
  if (scrollRect) scrollRect->Vertical = true;
}

void LevelScreen::ScrollTo(LevelButton& target) {
  auto* content = scrollView->GetComponent<engine::RectTransform>();
  auto* view = scrollRect ? scrollRect->Owner().GetComponent<engine::RectTransform>() : nullptr;
  auto* button = target.Owner().GetComponent<engine::RectTransform>();
  if (!content || !view || !button) return;
  // The content hangs from the top of the view (pivot at its top edge); its anchored y is
  // how far it has moved up. Put the target in the middle of the view, within the content.
  const float contentHeight = content->Size().y;
  const float viewHeight = view->Size().y;
  const float fromBottom = button->AnchoredPosition().y;
  const float wanted = contentHeight - fromBottom - viewHeight * 0.5f;
  const float y = std::clamp(wanted, 0.0f, std::max(contentHeight - viewHeight, 0.0f));
  content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

std::int32_t LevelScreen::AvatarLevel() const {
  if (!avatar || !scrollView) return 0;
  std::vector<LevelButton*> buttons;
  scrollView->GetComponentsInChildren(buttons, true);
  const engine::Vector2 at = avatar->GetComponent<engine::RectTransform>()->AnchoredPosition();
  std::int32_t nearest = 0;
  float best = 0.0f;
  for (LevelButton* b : buttons) {
    const engine::Vector2 above = AvatarPositionAbove(*b);
    const float d = (above - at).Magnitude();
    if (nearest == 0 || d < best) {
      nearest = b->NumLevel;
      best = d;
    }
  }
  return nearest;
}

bool LevelScreen::IsAvatarWalking() const {
  auto* a = avatar ? avatar->GetComponent<LevelAvatar>() : nullptr;
  return a && !a->IsFloating();
}

void LevelScreen::OnOpenPopup() {
  if (avatar) avatar->SetActive(false);
}

void LevelScreen::OnOpenClose() {
  // Only when no popup is left: a second popup closing above a first keeps the avatar hidden.
  if (avatar && CurrentPopups.empty()) avatar->SetActive(true);
}

void LevelScreen::OnSettingsButtonPressed() { OpenPopup<Popup>(HomeScreen::SettingsPath); }

void LevelScreen::OnInfoButtonPressed() { OpenPopup<InfoPopup>(HomeScreen::InfoPath); }

}  // namespace KorrinMirthbay
