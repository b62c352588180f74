#pragma once
// Emits short-lived sprites: a burst when it starts playing and/or a steady rate, each with
// a lifetime, a start speed in a cone of directions, gravity, and size and colour eased from
// start to end (a fade). Particles live in world space, so moving the emitter leaves them
// behind. Simulated by the render system with the engine clock; random draws come from the
// engine's Random, so a seeded run repeats. Drawn among the world sprites at SortingOrder.
#include <cstdint>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

struct ParticleSettings {
  float Duration = 1.0f;        // seconds of emission per play
  bool Loop = false;            // emit again after each Duration
  bool PlayOnEnable = true;     // start playing whenever the object becomes active
  int Burst = 0;                // particles emitted at once when a play (or loop) starts
  float Rate = 10.0f;           // particles per second while emitting
  float Lifetime = 1.0f;        // seconds
  float LifetimeSpread = 0.0f;  // +/- seconds
  float StartSpeed = 2.0f;      // world units per second
  float SpeedSpread = 0.0f;     // +/- units per second
  float Direction = 90.0f;      // degrees, counter-clockwise from +x, turned with the emitter
  float Spread = 360.0f;        // full width of the cone of directions, degrees
  Vector2 Gravity{0.0f, 0.0f};  // world units per second squared
  float EmitRadius = 0.0f;      // particles start within this distance of the emitter
  float StartSize = 0.2f;       // world units
  float EndSize = 0.0f;
  Color StartColor = Color::White();
  Color EndColor = Color::White().WithAlpha(0.0f);
  float AngularVelocity = 0.0f;  // degrees per second
  int MaxParticles = 256;
  int SortingOrder = 0;
  SpritePtr Sprite;  // null draws solid squares
};

struct Particle {
  Vector2 position;
  Vector2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float rotation = 0.0f;
};

class ParticleSystem : public Component {
public:
  explicit ParticleSystem(ParticleSettings settings = {});
  ~ParticleSystem() override;

  void Play();
  // Stops emitting; live particles finish unless clear is set.
  void Stop(bool clear = false);
  // True while emitting, and after a non-looping play until its last particle died.
  // False at once after Stop.
  bool IsPlaying() const { return playing; }
  bool IsEmitting() const { return emitting; }
  void Clear() { particles.clear(); }
  // Emits count particles now (within MaxParticles).
  void Emit(int count);
  // Advances by dt seconds of game time; the render system calls it each frame.
  void Simulate(float dt);

  ParticleSettings& Settings() { return settings; }
  const ParticleSettings& Settings() const { return settings; }
  const std::vector<Particle>& Particles() const { return particles; }
  std::size_t ParticleCount() const { return particles.size(); }
  // World box around the live particles (empty at the emitter when none).
  Rect Bounds() const;
  std::uint64_t CreationIndex() const { return creationIndex; }

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "ParticleSystem"; }

  static const std::vector<ParticleSystem*>& All();

private:
  void EmitOne();

  ParticleSettings settings;
  std::vector<Particle> particles;
  float playTime = 0.0f;
  float emitAccumulator = 0.0f;
  bool playing = false;
  bool emitting = false;
  std::uint64_t creationIndex;
};

}  // namespace engine
