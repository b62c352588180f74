/*
 * Plays a burst of coin images that scatter from this object's starting position, pause, and fly
 * together to a target. Start hides the template image, which only lends its sprite, colour and
 * size, and launches the first run. Each run puts its coins under one parent object, so destroying
 * that parent clears them all, whether the run finishes or StopAni cuts it short.
 */
#include "ui/UICurrencyCollect.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace KorrinMirthbay {

engine::SpritePtr UICurrencyCollect::sprite() const { return coinTemplate ? coinTemplate->GetSprite() : nullptr; }

void UICurrencyCollect::setSprite(engine::SpritePtr value) {
  if (coinTemplate) coinTemplate->SetSprite(std::move(value));
}

void UICurrencyCollect::Start() {
  // Later runs also begin here, so Start has to come before any outside call to
  // BoombToCollectCurrency.
  _startPos = GetTransform().Position();
  if (coinTemplate) coinTemplate->Owner().SetActive(false);
  BoombToCollectCurrency(coins, topos ? topos->Position() : _startPos);
}

int UICurrencyCollect::IconCount(int count) const {
  // The division drops the remainder: with maxCurrency 100, maxIcon 10 and minIcon 3, a count of
  // 99 gives 0, raised to 3, and 250 gives 20, cut to 10.
  int n = maxCurrency > 0 ? (count / maxCurrency) * maxIcon : maxIcon;
  // The upper bound is never below minIcon, since std::clamp is undefined when its bounds are
  // reversed.
  return std::clamp(n, minIcon, std::max(minIcon, maxIcon));
}

void UICurrencyCollect::BoombToCollectCurrency(int count, engine::Vector3 to) {
  if (isPlaying()) return;
  parentOfCurrency = engine::GameObject::Create("parentOfCurrency", &Owner());
  parentOfCurrency->GetTransform().SetPosition(_startPos);
  ani = StartCoroutine(Effect(IconCount(count), to));
}

void UICurrencyCollect::StopAni() {
  if (!isPlaying()) return;
  StopAllCoroutines();
  ani = 0;
  engine::GameObject::Destroy(parentOfCurrency);
  parentOfCurrency = nullptr;
}

engine::Routine UICurrencyCollect::Effect(int n, engine::Vector3 to) {
  std::vector<engine::Transform*> pictures;
  if (coinTemplate) {
    for (int i = 0; i < n; ++i) {
      engine::GameObject* coin = engine::GameObject::Create("Coin", parentOfCurrency);
      auto& image = coin->AddComponent<engine::Image>(coinTemplate->GetSprite(), coinTemplate->GetColor());
      image.RaycastTarget = false;
      image.GetRectTransform().SetSizeDelta(coinTemplate->GetRectTransform().SizeDelta());
      coin->GetTransform().SetPosition(parentOfCurrency->GetTransform().Position());
      pictures.push_back(&coin->GetTransform());
    }
  }
  std::vector<engine::Vector3> targets;
  for (engine::Transform* t : pictures) {
    // Starts outside the unit circle to force a first draw, then redraws until the point falls
    // inside. This spreads the coins evenly over a disc of radius range instead of a square.
    engine::Vector2 r{1.0f, 1.0f};
    while (r.SqrMagnitude() > 1.0f) r = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    r *= range;
    targets.push_back(t->Position() + engine::Vector3{r.x, r.y, 0.0f});
  }
  float timer = 0.0f;
  while (timer < timeToBoom) {
    timer += engine::Time::DeltaTime();
    float t = std::clamp(timer / timeToBoom, 0.0f, 1.0f);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      engine::Vector3 cur = pictures[i]->Position();
      // Moves on from the current position, not the starting one, so the steps add up to a quick
      // burst: 100 units away, t of 0.25 and then 0.5 reach 25 and 62.5. At t = 1 the coin lands
      // on its target.
      pictures[i]->SetPosition(cur + (targets[i] - cur) * t);
    }
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(timeToStop);
  // The flight to the target is linear, so it needs fixed starting points, taken after the pause.
  std::vector<engine::Vector3> starts;
  starts.reserve(pictures.size());
  for (engine::Transform* t : pictures) starts.push_back(t->Position());
  timer = 0.0f;
  while (timer < timeToCollect) {
    timer += engine::Time::DeltaTime();
    float t = std::clamp(timer / timeToCollect, 0.0f, 1.0f);
    for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i]->SetPosition(starts[i] + (to - starts[i]) * t);
    co_await engine::NextFrame();
  }
  engine::GameObject::Destroy(parentOfCurrency);
  parentOfCurrency = nullptr;
  ani = 0;
}

}  // namespace KorrinMirthbay
