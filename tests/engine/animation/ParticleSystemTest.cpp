/*
 * Steps an offscreen engine by hand and checks particle systems through their play state, particle
 * counts, velocities and drawn pixels. Each test builds its rig before it calls Emitter, which is
 * handed no engine. The settings keep the arithmetic simple, so an expected count or colour
 * follows from the steps taken so far. Each step continues from the one before, which makes the
 * order of the blocks inside a test matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OffscreenEngine.h"

namespace engine {
namespace {

// The returned component belongs to the object made here, so the reference is good only until that
// object is destroyed.
ParticleSystem& Emitter(ParticleSettings settings, Vector2 at = {0, 0}) {
  GameObject* o = GameObject::Create("fx");
  o->GetTransform().SetPosition(at);
  return o->AddComponent<ParticleSystem>(settings);
}

// With a rate of zero the burst is the only source of particles, and with PlayOnEnable off the
// test decides when it happens.
ParticleSettings Burst(int count, float lifetime) {
  ParticleSettings s;
  s.PlayOnEnable = false;
  s.Burst = count;
  s.Rate = 0;
  s.Lifetime = lifetime;
  return s;
}

TEST(ParticleSystemTest, BurstPlaysUntilItsLastParticleDies) {
  OffscreenEngine rig(100, 100, 5.0f, false);
  ParticleSystem& fx = Emitter(Burst(12, 1.0f));
  EXPECT_FALSE(fx.IsPlaying());
  fx.Play();
  EXPECT_TRUE(fx.IsPlaying());
  EXPECT_EQ(fx.ParticleCount(), 12u);
  for (int i = 0; i < 30; ++i) rig.Step(1.0f / 60.0f);  // 0.5 s
  EXPECT_TRUE(fx.IsPlaying());
  EXPECT_EQ(fx.ParticleCount(), 12u);
  // Together with the first 30 steps this makes 61/60 s, about 1.017 s. The one step past the
  // lifetime keeps rounding in the summed time from deciding the result.
  for (int i = 0; i < 31; ++i) rig.Step(1.0f / 60.0f);
  EXPECT_EQ(fx.ParticleCount(), 0u);
  EXPECT_FALSE(fx.IsPlaying());
}

TEST(ParticleSystemTest, RateEmitsOverTheDurationAndStopLetsParticlesFinish) {
  OffscreenEngine rig(100, 100, 5.0f, false);
  ParticleSettings s;
  s.PlayOnEnable = false;
  s.Rate = 20;
  s.Duration = 1;
  s.Loop = true;
  s.Lifetime = 10;
  ParticleSystem& fx = Emitter(s);
  fx.Play();
  // Ten steps of 0.05 s make 0.5 s, which at 20 per second gives 10 particles. With a lifetime of
  // 10 s none dies during the test, so the count shows emission alone.
  for (int i = 0; i < 10; ++i) rig.Step(0.05f);
  EXPECT_EQ(fx.ParticleCount(), 10u);
  for (int i = 0; i < 30; ++i) rig.Step(0.05f);  // looping keeps emitting past Duration
  EXPECT_EQ(fx.ParticleCount(), 40u);

  fx.Stop();
  EXPECT_FALSE(fx.IsPlaying());
  rig.Step(0.5f);
  EXPECT_EQ(fx.ParticleCount(), 40u);  // no new ones; live ones carry on
  fx.Stop(true);
  EXPECT_EQ(fx.ParticleCount(), 0u);

  // Pausing game time pauses the particles.
  fx.Play();
  // Half a second at this rate would give 10 particles, so a count of zero shows that emission
  // follows the scaled clock.
  rig.GetEngine().GetClock().SetTimeScale(0);
  for (int i = 0; i < 10; ++i) rig.Step(0.05f);
  EXPECT_EQ(fx.ParticleCount(), 0u);
}

TEST(ParticleSystemTest, RespectsMaxParticlesAndClearsWhenDeactivated) {
  OffscreenEngine rig(100, 100, 5.0f, false);
  ParticleSettings s = Burst(50, 5.0f);
  s.MaxParticles = 8;
  s.PlayOnEnable = true;
  ParticleSystem& fx = Emitter(s);
  EXPECT_TRUE(fx.IsPlaying());  // PlayOnEnable started it when it was added
  EXPECT_EQ(fx.ParticleCount(), 8u);
  fx.Owner().SetActive(false);
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_EQ(fx.ParticleCount(), 0u);
  fx.Owner().SetActive(true);
  EXPECT_TRUE(fx.IsPlaying());
}

TEST(ParticleSystemTest, MovesUnderGravityAndRepeatsWithTheSameSeed) {
  OffscreenEngine rig(100, 100, 5.0f, false);
  ParticleSettings s = Burst(20, 3.0f);
  // Launch speed is at most 2 + 1 = 3. After 0.5 s gravity has taken off 5, so even a particle
  // shot straight up is near -2, under the bound of -1.9 checked below.
  s.StartSpeed = 2;
  s.SpeedSpread = 1;
  s.Spread = 360;
  s.Gravity = {0, -10};
  auto run = [&](std::uint64_t seed) {
    // Stays in scope until the lambda returns, so creation, burst and steps all run under the same
    // seed.
    const Random::SeedScope seeded(seed);
    ParticleSystem& fx = Emitter(s, {1, 1});
    fx.Play();
    for (int i = 0; i < 30; ++i) rig.Step(1.0f / 60.0f);
    std::vector<Vector2> out;
    for (const Particle& p : fx.Particles()) out.push_back(p.position);
    // Gravity added 5 units per second downward to each velocity.
    for (const Particle& p : fx.Particles()) EXPECT_LT(p.velocity.y, 3.0f - 4.9f);
    GameObject::Destroy(&fx.Owner());
    return out;
  };
  const auto a = run(7);
  const auto b = run(7);
  const auto c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticleSystemTest, DrawsWithTheWorldAndFadesOut) {
  OffscreenEngine rig(100, 100);
  rig.MainCamera().SetBackgroundColor(Color::Black());
  ParticleSettings s = Burst(1, 1.0f);
  s.StartSpeed = 0;
  s.StartSize = 2;
  s.EndSize = 2;
  s.StartColor = Color::White();
  s.EndColor = Color::White().WithAlpha(0);
  ParticleSystem& fx = Emitter(s, {2, 2});
  fx.Play();
  // A step of zero length draws the particle before it has aged, at full white.
  rig.Step(0.0f);
  EXPECT_EQ(rig.PixelAtWorld({2, 2}), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(rig.PixelAtWorld({-2, -2}), (Rgba8{0, 0, 0, 255}));
  // Half of the lifetime leaves alpha near 0.5, and white at that alpha over black gives about
  // 128.
  rig.Step(0.5f);
  EXPECT_NEAR(rig.PixelAtWorld({2, 2}).r, 128, 3);
  // A still particle that keeps fading redraws each frame; once it is gone the screen rests.
  rig.Step(0.6f);
  const auto drawn = rig.Render().FramesDrawn();
  rig.Step(0.1f);
  EXPECT_EQ(rig.Render().FramesDrawn(), drawn);
  EXPECT_EQ(rig.PixelAtWorld({2, 2}), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
