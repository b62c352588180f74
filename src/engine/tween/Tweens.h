#pragma once
// Factories of ready-to-play tweens on objects and values. Each returns a handle (Tween.h)
// already registered with the running engine's TweenSystem; chain settings on it in the
// same frame. The animated object becomes the tween's target: destroying it stops the
// tween, and TweenSystem::KillTweensOf finds it. A null object gives an empty handle and
// an error in the log.
//
//   Tweens::DOFade(*spriteRenderer, 0.0f, 0.25f).SetDelay(0.4f);
//   Tweens::DOPath(bubble, {p, p + Vector3{-1.5f, -0.5f, 0.0f}, s}, 0.2f);
//   Tweens::DelayedCall(0.4f, [this] { SpawnNext(); });
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// Anything with a colour: sprite renderers, images, texts.
template <class T>
concept ColorHolder = requires(T& holder, const T& constHolder, Color color) {
  { constHolder.GetColor() } -> std::convertible_to<Color>;
  holder.SetColor(color);
};

// Anything with a fill amount (0..1): filled images, bars.
template <class T>
concept FillHolder = requires(T& holder, const T& constHolder, float amount) {
  { constHolder.FillAmount() } -> std::convertible_to<float>;
  holder.SetFillAmount(amount);
};

class Tweens {
public:
  // World position.
  static Tween DOMove(GameObject* object, Vector3 world, float duration);
  static Tween DOMoveX(GameObject* object, float worldX, float duration);
  static Tween DOMoveY(GameObject* object, float worldY, float duration);
  // Local position (relative to the parent).
  static Tween DOLocalMove(GameObject* object, Vector3 local, float duration);
  static Tween DOLocalMoveX(GameObject* object, float localX, float duration);
  static Tween DOLocalMoveY(GameObject* object, float localY, float duration);
  // World position moved by offset; adds up with every other move of the object.
  static Tween DOMoveRelative(GameObject* object, Vector3 offset, float duration);
  // Local scale.
  static Tween DOScale(GameObject* object, Vector3 scale, float duration);
  static Tween DOScale(GameObject* object, float uniformScale, float duration);
  // Rotation about z in degrees, local or world.
  static Tween DOLocalRotate(GameObject* object, float degrees, float duration);
  static Tween DORotate(GameObject* object, float worldDegrees, float duration);

  // Swings the local scale or position towards punch and back, vibrato times, settling on
  // the value it started from. elasticity (0..1) is how far the swings go back past it.
  // These are offsets: they add up with other tweens of the same object.
  static Tween DOPunchScale(GameObject* object, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
  static Tween DOPunchPosition(GameObject* object, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
  // Jitters the local position within strength, vibrato times per second, and returns to
  // where it started; with fadeOut the jitter dies down towards the end.
  static Tween DOShakePosition(GameObject* object, float duration, float strength = 1.0f, int vibrato = 10,
                               bool fadeOut = true);

  // World position along a smooth Catmull-Rom curve from the current position through
  // every point in turn, at an even speed. A first point equal to the current position is
  // taken as the start, so {p, middle, end} and {middle, end} give the same path.
  static Tween DOPath(GameObject* object, std::vector<Vector3> points, float duration);

  // Colour and alpha of anything with GetColor/SetColor (SpriteRenderer, Image, Text).
  template <ColorHolder T>
  static Tween DOColor(T& holder, Color color, float duration);
  template <ColorHolder T>
  static Tween DOFade(T& holder, float alpha, float duration);
  // Fill amount of anything with FillAmount/SetFillAmount.
  template <FillHolder T>
  static Tween DOFillAmount(T& holder, float amount, float duration);

  // Any value through a getter and a setter (float, Vector2, Vector3, Color). Give the
  // tween a target with SetTarget when the setter touches an object.
  template <class V>
  static Tween To(std::function<V()> getter, std::function<void(V)> setter, V end, float duration);
  // Calls onValue with a value going from `from` to `to`.
  static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
  // Calls back after delay seconds of game time (a tween of no duration, so it can be
  // killed, given a target, or put in a sequence).
  static Tween DelayedCall(float delay, std::function<void()> callback);

  // Stops every tween whose target is object; see TweenSystem.
  static int KillTweensOf(GameObject* object, bool complete = false);
  static bool IsTweening(const GameObject* object);

  // Registers a core with the running TweenSystem and returns its handle.
  static Tween Start(std::shared_ptr<TweenCore> core);

private:
  template <class V>
  static Tween Property(GameObject* target, std::function<V()> getter, std::function<void(V)> setter, V end,
                        float duration);
  // The object a holder belongs to, so KillTweensOf finds its tweens; none for plain holders.
  template <class T>
  static GameObject* OwnerOf(T& holder);
  static Tween Missing(const char* factory);
};

template <class V>
Tween Tweens::Property(GameObject* target, std::function<V()> getter, std::function<void(V)> setter, V end,
                       float duration) {
  auto core = std::make_shared<PropertyTween<V>>(std::move(getter), std::move(setter), end, duration);
  core->SetTarget(target);
  return Start(std::move(core));
}

template <class V>
Tween Tweens::To(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  if (!getter || !setter) return Missing("To");
  return Property<V>(nullptr, std::move(getter), std::move(setter), end, duration);
}

template <class T>
GameObject* Tweens::OwnerOf(T& holder) {
  if constexpr (std::is_base_of_v<Component, T>) {
    return &holder.Owner();
  } else {
    return nullptr;
  }
}

template <ColorHolder T>
Tween Tweens::DOColor(T& holder, Color color, float duration) {
  T* h = &holder;
  return Property<Color>(
      OwnerOf(holder), [h] { return static_cast<Color>(h->GetColor()); }, [h](Color c) { h->SetColor(c); }, color,
      duration);
}

template <ColorHolder T>
Tween Tweens::DOFade(T& holder, float alpha, float duration) {
  T* h = &holder;
  // Only alpha moves, so a colour tween running at the same time keeps its channels.
  return Property<float>(
      OwnerOf(holder), [h] { return static_cast<Color>(h->GetColor()).a; },
      [h](float a) { h->SetColor(static_cast<Color>(h->GetColor()).WithAlpha(a)); }, alpha, duration);
}

template <FillHolder T>
Tween Tweens::DOFillAmount(T& holder, float amount, float duration) {
  T* h = &holder;
  return Property<float>(
      OwnerOf(holder), [h] { return static_cast<float>(h->FillAmount()); }, [h](float v) { h->SetFillAmount(v); },
      amount, duration);
}

}  // namespace engine
