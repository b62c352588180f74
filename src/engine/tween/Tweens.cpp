/*
 * Builds tween cores out of small closures that read and write an object's transform or a plain
 * value, and hands them to the running TweenSystem. Absolute moves, scales and rotations go
 * through Property, which sets the target; punches and shakes use an OffsetTween that adds to
 * whatever value is there, and paths use a PathTween. These routes all end in Start, which
 * registers the core and wraps it in a handle. Missing input is turned away before a core is made.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/tween/OffsetTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Offset of a punch at eased time t: out towards punch, swinging back and forth with
// decreasing reach; the swings past the start are scaled by elasticity.
Vector3 PunchOffset(Vector3 punch, int vibrato, float elasticity, float t) {
  // The sine makes vibrato half swings, and the factor 1 - t brings the last one to rest. With
  // vibrato 10, t = 0.05 gives 0.95 of punch; t = 0.15 is a backward swing, -0.85 of punch at
  // elasticity 1 and -0.425 at 0.5.
  float wave = std::sin(t * math::kPi * static_cast<float>(vibrato));
  if (wave < 0.0f) wave *= elasticity;
  return punch * (wave * (1.0f - t));
}

// Random jitter points for a shake, ending at rest.
std::vector<Vector3> ShakePoints(float duration, float strength, int vibrato, bool fadeOut) {
  // Half a second at vibrato 10 gives 5 segments: rest, four jitter points, rest. The minimum of 2
  // leaves at least one jitter point in a very short shake.
  int count = std::max(2, static_cast<int>(std::lround(duration * static_cast<float>(vibrato))));
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(count) + 1);
  points.push_back({});
  for (int i = 1; i < count; ++i) {
    // With 5 segments the reach falls from 0.8 of strength at the first jitter point to 0.2 at the
    // fourth.
    float reach = fadeOut ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(count)) : strength;
    float angle = Random::Range(0.0f, 2.0f * math::kPi);
    // At least half the reach, so no jitter point lands close to rest and the shake has no dead
    // spots.
    float length = reach * Random::Range(0.5f, 1.0f);
    points.push_back({std::cos(angle) * length, std::sin(angle) * length, 0.0f});
  }
  points.push_back({});
  return points;
}

// With 6 points, t = 0.5 gives at = 2.5, halfway between points 2 and 3. At t = 1 the index is
// held at 4, so the blend ends on point 5 without reading past the list. Needs at least two
// points, which ShakePoints provides.
Vector3 ShakeOffset(const std::vector<Vector3>& points, float t) {
  float at = t * static_cast<float>(points.size() - 1);
  std::size_t i = std::min(points.size() - 2, static_cast<std::size_t>(at));
  return Vector3::Lerp(points[i], points[i + 1], at - static_cast<float>(i));
}

}  // namespace

// Without a system the caller still gets a handle to the core, so chained settings have something
// to work on, but nothing steps it.
Tween Tweens::Start(std::shared_ptr<TweenCore> core) {
  TweenSystem* system = TweenSystem::Current();
  if (!system) {
    Log::Error("Tweens: the running engine has no TweenSystem; the tween will not play");
  } else {
    system->Add(core);
  }
  return Tween(std::move(core));
}

Tween Tweens::Missing(const char* factory) {
  Log::Error(std::string("Tweens::") + factory + ": nothing to animate");
  return Tween();
}

Tween Tweens::DOMove(GameObject* object, Vector3 world, float duration) {
  if (!object) return Missing("DOMove");
  // The closures keep this raw pointer. Property makes object the target, and Goto checks the
  // target before each step, so they are not called once the object is gone.
  Transform* t = &object->GetTransform();
  return Property<Vector3>(
      object, [t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); }, world, duration);
}

Tween Tweens::DOMoveX(GameObject* object, float worldX, float duration) {
  if (!object) return Missing("DOMoveX");
  Transform* t = &object->GetTransform();
  return Property<float>(
      object, [t] { return t->Position().x; },
      [t](float x) {
        // The other axes are read afresh on each step, so a DOMoveY or other change running at the
        // same time is kept.
        Vector3 p = t->Position();
        t->SetPosition({x, p.y, p.z});
      },
      worldX, duration);
}

Tween Tweens::DOMoveY(GameObject* object, float worldY, float duration) {
  if (!object) return Missing("DOMoveY");
  Transform* t = &object->GetTransform();
  return Property<float>(
      object, [t] { return t->Position().y; },
      [t](float y) {
        Vector3 p = t->Position();
        t->SetPosition({p.x, y, p.z});
      },
      worldY, duration);
}

Tween Tweens::DOLocalMove(GameObject* object, Vector3 local, float duration) {
  if (!object) return Missing("DOLocalMove");
  Transform* t = &object->GetTransform();
  return Property<Vector3>(
      object, [t] { return t->LocalPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, local, duration);
}

Tween Tweens::DOLocalMoveX(GameObject* object, float localX, float duration) {
  if (!object) return Missing("DOLocalMoveX");
  Transform* t = &object->GetTransform();
  return Property<float>(
      object, [t] { return t->LocalPosition().x; },
      [t](float x) {
        // Goes through the local position, so the object still follows its parent while x is
        // animated.
        Vector3 p = t->LocalPosition();
        t->SetLocalPosition({x, p.y, p.z});
      },
      localX, duration);
}

Tween Tweens::DOLocalMoveY(GameObject* object, float localY, float duration) {
  if (!object) return Missing("DOLocalMoveY");
  Transform* t = &object->GetTransform();
  return Property<float>(
      object, [t] { return t->LocalPosition().y; },
      [t](float y) {
        Vector3 p = t->LocalPosition();
        t->SetLocalPosition({p.x, y, p.z});
      },
      localY, duration);
}

Tween Tweens::DOMoveRelative(GameObject* object, Vector3 offset, float duration) {
  // Checked here as well as in DOMove, so the log names the factory that was called and
  // SetRelative is not reached with an empty handle.
  if (!object) return Missing("DOMoveRelative");
  // The offset goes in as the end value; SetRelative makes it count from the start position. This
  // works because settings are applied before the first step.
  return DOMove(object, offset, duration).SetRelative();
}

Tween Tweens::DOScale(GameObject* object, Vector3 scale, float duration) {
  if (!object) return Missing("DOScale");
  Transform* t = &object->GetTransform();
  return Property<Vector3>(
      object, [t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, scale, duration);
}

Tween Tweens::DOScale(GameObject* object, float uniformScale, float duration) {
  return DOScale(object, Vector3{uniformScale, uniformScale, uniformScale}, duration);
}

// The angle is animated as a plain number; nothing here turns it the shorter way round.
Tween Tweens::DOLocalRotate(GameObject* object, float degrees, float duration) {
  if (!object) return Missing("DOLocalRotate");
  Transform* t = &object->GetTransform();
  return Property<float>(
      object, [t] { return t->LocalRotation(); }, [t](float r) { t->SetLocalRotation(r); }, degrees, duration);
}

Tween Tweens::DORotate(GameObject* object, float worldDegrees, float duration) {
  if (!object) return Missing("DORotate");
  Transform* t = &object->GetTransform();
  return Property<float>(
      object, [t] { return t->Rotation(); }, [t](float r) { t->SetRotation(r); }, worldDegrees, duration);
}

Tween Tweens::DOPunchScale(GameObject* object, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!object) return Missing("DOPunchScale");
  Transform* t = &object->GetTransform();
  // Zero would make the sine in PunchOffset flat and a negative count would flip the punch, so one
  // swing is the least.
  int swings = std::max(1, vibrato);
  float elastic = math::Clamp01(elasticity);
  auto core = std::make_shared<OffsetTween>([=](float e) { return PunchOffset(punch, swings, elastic, e); },
                                            [t](Vector3 d) { t->SetLocalScale(t->LocalScale() + d); }, duration);
  core->SetTarget(object);
  return Start(std::move(core));
}

Tween Tweens::DOPunchPosition(GameObject* object, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!object) return Missing("DOPunchPosition");
  Transform* t = &object->GetTransform();
  int swings = std::max(1, vibrato);
  float elastic = math::Clamp01(elasticity);
  auto core = std::make_shared<OffsetTween>([=](float e) { return PunchOffset(punch, swings, elastic, e); },
                                            [t](Vector3 d) { t->SetLocalPosition(t->LocalPosition() + d); }, duration);
  core->SetTarget(object);
  return Start(std::move(core));
}

Tween Tweens::DOShakePosition(GameObject* object, float duration, float strength, int vibrato, bool fadeOut) {
  if (!object) return Missing("DOShakePosition");
  Transform* t = &object->GetTransform();
  auto points = ShakePoints(duration, strength, std::max(1, vibrato), fadeOut);
  // The points are drawn once, at this call, and copied into the closure, so every loop of the
  // tween repeats the same jitter.
  auto core = std::make_shared<OffsetTween>([points](float e) { return ShakeOffset(points, e); },
                                            [t](Vector3 d) { t->SetLocalPosition(t->LocalPosition() + d); }, duration);
  core->SetTarget(object);
  return Start(std::move(core));
}

Tween Tweens::DOPath(GameObject* object, std::vector<Vector3> points, float duration) {
  if (!object) return Missing("DOPath");
  // Only a warning: the tween is still made and started with the empty list.
  if (points.empty()) {
    Log::Warning("Tweens::DOPath: a path without points; the object stays where it is");
  }
  Transform* t = &object->GetTransform();
  auto core = std::make_shared<PathTween>([t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); },
                                          std::move(points), duration);
  core->SetTarget(object);
  return Start(std::move(core));
}

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
  if (!onValue) return Missing("Virtual");
  // Getter and setter share this value, since there is no object to read it back from. It holds
  // from until the first step writes to it, and lives as long as the closures do.
  auto value = std::make_shared<float>(from);
  return Property<float>(
      nullptr, [value] { return *value; },
      [value, onValue = std::move(onValue)](float v) {
        *value = v;
        onValue(v);
      },
      to, duration);
}

// The total time is just the delay. With a delay of 0.4 and steps of 0.25, the first step waits;
// the second is clamped to 0.4 and completes, which fires the callback. Killing it earlier drops
// the call, unless complete is set, which makes it at once.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
  auto core = std::make_shared<TweenCore>(0.0f);
  core->delay = std::max(0.0f, delay);
  core->onComplete = std::move(callback);
  return Start(std::move(core));
}

// With no system there is nothing to stop, so this returns 0 without logging, unlike Start.
int Tweens::KillTweensOf(GameObject* object, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->KillTweensOf(object, complete) : 0;
}

bool Tweens::IsTweening(const GameObject* object) {
  TweenSystem* system = TweenSystem::Current();
  return system && system->IsTweening(object);
}

}  // namespace engine
