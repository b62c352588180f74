/*
 * Builds a fixed set of hidden Image children in Awake and replays them as bursts. Play shows them
 * and starts a tween that feeds progress from 0 to 1 into Pose, and its completion calls Stop,
 * which hides them. Pose works out each sparkle from t alone, so nothing carries over between
 * frames.
 */
#include "engine/ui/UIParticles.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIParticles::Awake() {
  for (int i = 0; i < Count; ++i) {
    GameObject* object = GameObject::Create("Sparkle" + std::to_string(i), &Owner());
    object->AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {Size, Size});
    auto& image = object->AddComponent<Image>(Sprite);
    image.RaycastTarget = false;
    image.PreserveAspect = true;
    object->SetActive(false);
    sparkles.push_back(&image);
  }
}

void UIParticles::Pose(float t) {
  const float travel = ApplyEase(Ease::OutQuad, t);
  for (std::size_t i = 0; i < sparkles.size(); ++i) {
    // Even directions with a golden-angle twist, and two rings of different reach.
    const float angle =
        6.2831853f * static_cast<float>(i) / static_cast<float>(sparkles.size()) + 0.5f * static_cast<float>(i % 2);
    // With the default 12 sparkles, index 1 points at 0.52 + 0.5 = 1.02 radians and ends 140 *
    // 0.65 = 91 units out.
    const float reach = Distance * (i % 2 == 0 ? 1.0f : 0.65f) * travel;
    Image* image = sparkles[i];
    image->GetRectTransform().SetAnchoredPosition({std::cos(angle) * reach, std::sin(angle) * reach});
    const float scale = 1.0f - 0.7f * t;
    image->Owner().GetTransform().SetLocalScale({scale, scale, 1.0f});
    image->SetColor(Color{math::Lerp(StartColor.r, EndColor.r, t), math::Lerp(StartColor.g, EndColor.g, t),
                          math::Lerp(StartColor.b, EndColor.b, t), math::Lerp(StartColor.a, EndColor.a, t)});
  }
}

void UIParticles::Play() {
  if (!Owner().ActiveInHierarchy()) return;
  // Matches the target set on the tween below, so a replay doesn't leave two tweens posing the
  // same sparkles.
  Tweens::KillTweensOf(&Owner());
  playing = true;
  for (Image* image : sparkles) image->Owner().SetActive(true);
  // Posed at once, or the sparkles could show where the last burst left them.
  Pose(0.0f);
  Tweens::Virtual(0.0f, 1.0f, Duration, [this](float t) {
    Pose(t);
  }).OnComplete([this] {
      Stop();
    }).SetTarget(&Owner());
}

void UIParticles::Stop() {
  playing = false;
  for (Image* image : sparkles) image->Owner().SetActive(false);
}

}  // namespace engine
