/*
 * Keeps the live particles in one vector in world space and advances them with a time step. Play
 * resets the emission clock and fires the burst; Simulate first ages and moves what is alive and
 * then emits, so a new particle first moves in the following step. Systems also enter themselves
 * in a shared registry on construction and leave it on destruction.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> all;
  return all;
}
}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings values)
    : settings(std::move(values)), creationIndex(NextDrawableCreationIndex()) {
  // A negative maximum counts as zero, because converting it to an unsigned size would ask for a
  // huge reservation.
  particles.reserve(static_cast<std::size_t>(std::max(settings.MaxParticles, 0)));
  Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
  auto& all = Registry();
  auto it = std::find(all.rbegin(), all.rend(), this);
  // A reverse iterator's base() is one element past the one it refers to, hence the step with next
  // before erasing.
  if (it != all.rend()) all.erase(std::next(it).base());
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::Play() {
  playing = true;
  emitting = true;
  playTime = 0.0f;
  emitAccumulator = 0.0f;
  Emit(settings.Burst);
}

// Simulate does not look at the playing flag, so without clear the remaining particles go on
// moving until they expire.
void ParticleSystem::Stop(bool clear) {
  playing = false;
  emitting = false;
  if (clear) Clear();
}

void ParticleSystem::OnEnable() {
  if (settings.PlayOnEnable) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Emit(int count) {
  // The limit is read on each pass, and particles beyond it are dropped, not queued for later.
  for (int i = 0; i < count && particles.size() < static_cast<std::size_t>(std::max(settings.MaxParticles, 0)); ++i) {
    EmitOne();
  }
}

void ParticleSystem::EmitOne() {
  const Transform& t = GetTransform();
  const Vector3 origin = t.Position();
  // Spread is the full width, so Direction 90 and Spread 60 on an unrotated emitter give 60 to 120
  // degrees.
  const float degrees = settings.Direction + t.Rotation() + Random::Range(-0.5f, 0.5f) * settings.Spread;
  const float radians = degrees * math::kDeg2Rad;
  const Vector2 dir{std::cos(radians), std::sin(radians)};
  const float speed = settings.StartSpeed + Random::Range(-1.0f, 1.0f) * settings.SpeedSpread;
  Particle p;
  p.position = origin.XY();
  if (settings.EmitRadius > 0.0f) {
    const float a = Random::Range(0.0f, 2.0f * math::kPi);
    // The square root spreads the particles evenly over the disc's area; a plain draw would crowd
    // them at the centre.
    const float r = settings.EmitRadius * std::sqrt(Random::Value());
    p.position += Vector2{std::cos(a), std::sin(a)} * r;
  }
  p.velocity = dir * speed;
  // The floor keeps a wide spread from producing a zero or negative lifetime.
  p.lifetime = std::max(0.01f, settings.Lifetime + Random::Range(-1.0f, 1.0f) * settings.LifetimeSpread);
  p.rotation = 0.0f;
  particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move; dead particles are removed in place without reordering the survivors.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles.size(); ++i) {
    Particle p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += settings.Gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += settings.AngularVelocity * dt;
    particles[kept++] = p;
  }
  particles.resize(kept);

  if (emitting) {
    float remaining = dt;
    // Splits the step at the end of each Duration. Looping with Duration 1, Rate 8, playTime 0.75,
    // an empty accumulator and dt 0.5: the first pass takes 0.25 s and emits 2, the burst follows,
    // and the second pass emits 2 more.
    while (remaining > 0.0f && emitting) {
      const float untilEnd = settings.Duration - playTime;
      const float step = std::min(remaining, std::max(untilEnd, 0.0f));
      emitAccumulator += settings.Rate * step;
      // Only whole particles are emitted; the fraction stays in the accumulator, so low rates
      // still add up over short frames.
      const int due = static_cast<int>(emitAccumulator);
      emitAccumulator -= static_cast<float>(due);
      Emit(due);
      playTime += step;
      remaining -= step;
      if (playTime >= settings.Duration) {
        // A Duration of zero must end here even when looping, since such a pass uses up no time
        // and the loop would never finish.
        if (settings.Loop && settings.Duration > 0.0f) {
          playTime = 0.0f;
          Emit(settings.Burst);
        } else {
          emitting = false;
        }
      }
    }
  }
  // A finished non-looping play stays "playing" until its last particle is gone.
  if (playing && !emitting && particles.empty()) playing = false;
}

Rect ParticleSystem::Bounds() const {
  if (particles.empty()) {
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y, 0.0f, 0.0f};
  }
  float minX = particles[0].position.x, maxX = minX;
  float minY = particles[0].position.y, maxY = minY;
  float half = 0.5f * std::max(settings.StartSize, settings.EndSize);
  for (const Particle& p : particles) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y);
    maxY = std::max(maxY, p.position.y);
  }
  return {minX - half, minY - half, maxX - minX + 2 * half, maxY - minY + 2 * half};
}

}  // namespace engine
