/*
 * Plays a burst of images that fly out from a centre while shrinking and changing colour. Awake
 * builds a pool of hidden child objects, which Play shows and reuses on each run. A tween then
 * feeds Pose a progress from 0 to 1, and Stop hides the pool at the end.
 */
#include "ui/UiParticles.h"

#include <cmath>
#include <string>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"

namespace KorrinMirthbay {

void UiParticles::Awake() {
  for (int i = 0; i < Count; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Sparkle" + std::to_string(i), &Owner());
    object->AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {Size, Size});
    auto& image = object->AddComponent<engine::Image>(Sprite);
    image.RaycastTarget = false;
    image.PreserveAspect = true;
    object->SetActive(false);
    sparkles.push_back(&image);
  }
}

void UiParticles::Pose(float t) {
  const float travel = engine::ApplyEase(engine::Ease::OutQuad, t);
  for (std::size_t i = 0; i < sparkles.size(); ++i) {
    // Even directions with a golden-angle twist, and two rings of different reach.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(sparkles.size()) + 0.5f * static_cast<float>(i % 2);
    // At t = 0.5 the ease gives 0.75, so even sparkles stand at 0.75 of Distance and odd ones near
    // 0.49.
    const float reach = Distance * (i % 2 == 0 ? 1.0f : 0.65f) * travel;
    engine::Image* image = sparkles[i];
    image->GetRectTransform().SetAnchoredPosition({std::cos(angle) * reach, std::sin(angle) * reach});
    const float scale = 1.0f - 0.7f * t;
    image->Owner().GetTransform().SetLocalScale({scale, scale, 1.0f});
    image->SetColor(engine::Color{engine::math::Lerp(StartColor.r, EndColor.r, t), engine::math::Lerp(StartColor.g, EndColor.g, t),
                                  engine::math::Lerp(StartColor.b, EndColor.b, t), engine::math::Lerp(StartColor.a, EndColor.a, t)});
  }
}

void UiParticles::Play() {
  if (!Owner().ActiveInHierarchy()) return;
  // Drops an unfinished earlier run, found by the target set below, so two tweens don't pose the
  // same sparkles.
  engine::Tweens::KillTweensOf(&Owner());
  playing = true;
  for (engine::Image* image : sparkles) image->Owner().SetActive(true);
  // Resets the pooled sparkles at once, so a replay doesn't show the previous run's last pose.
  Pose(0.0f);
  engine::Tweens::Virtual(0.0f, 1.0f, Duration, [this](float t) { Pose(t); })
      .OnComplete([this] { Stop(); })
      .SetTarget(&Owner());
}

void UiParticles::Stop() {
  playing = false;
  for (engine::Image* image : sparkles) image->Owner().SetActive(false);
}

}  // namespace KorrinMirthbay
