/*
 * Plays sounds and music through the static SoundPlayer front end and watches the stored settings,
 * the pool of players and the audio sources. MakeSoundSystem must run before effects are played,
 * and one engine step must follow before the pool holds its players. PlaySoundFx then takes a
 * player from the pool, and engine time brings it back. The settings live in the installed memory
 * store, which the tests also read and write directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/BackgroundMusic.h"
#include "core/CheckBackGroundMusic.h"
#include "core/ObjectPool.h"
#include "core/ProgressKeys.h"
#include "core/SoundFx.h"
#include "core/SoundPlayer.h"
#include "core/SoundSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/Prefs.h"

using namespace KorrinMirthbay;
using engine::GameObject;

namespace {

std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
  // Silent samples at 22050 a second, so length alone matters: 1.5 s gives 33075 of them.
  return std::make_shared<engine::AudioClip>(
      name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050), 0), 1, 22050);
}

class SoundFixture : public ::testing::Test {
protected:
  SoundFixture() { engine.AddSystem<engine::AudioSystem>(); }
  SoundSystem& MakeSoundSystem() {
    // Pool size, template and clips are in place before construction ends, and the front end is
    // initialised after that.
    engine.BeginConstruction();
    GameObject* object = GameObject::Create("SoundSystem");
    pool = &object->AddComponent<ObjectPool>();
    pool->InitialSize = 2;
    pool->Template = engine::Template{"SoundFx", [](GameObject& root) {
                                        root.AddComponent<engine::AudioSource>();
                                        root.AddComponent<SoundFx>();
                                      }};
    SoundSystem& system = object->AddComponent<SoundSystem>();
    system.Collections.push_back(SoundCollection{{Clip("Explode", 1.5), Clip("Bubble", 0.1)}});
    engine.EndConstruction();
    SoundPlayer::Initialize();
    return system;
  }
  engine::MemoryStore store;
  // Destroyed after the engine, as members go in reverse order, so components still find a store
  // while they are torn down.
  engine::Prefs::Installation storeInstall{store};
  engine::Engine engine;
  ObjectPool* pool = nullptr;
};

TEST_F(SoundFixture, FirstStartCreatesBothSettingsAndAClipReturnsItsPlayerAfterItsLength) {
  EXPECT_FALSE(store.HasKey("mirthbay_sound_enabled"));
  MakeSoundSystem();
  EXPECT_EQ(store.GetInt("mirthbay_sound_enabled"), 1);
  EXPECT_EQ(store.GetInt("mirthbay_music_enabled"), 1);
  engine.Step(0.1f);  // the pool fills when the system starts
  ASSERT_EQ(pool->IdleCount(), 2u);
  SoundPlayer::PlaySoundFx("Explode");
  EXPECT_EQ(pool->IdleCount(), 1u);
  for (int i = 0; i < 15; ++i) engine.Step(0.1f);  // 1.5 s
  EXPECT_EQ(pool->IdleCount(), 1u);
  engine.Step(0.1f);  // 1.6 s
  EXPECT_EQ(pool->IdleCount(), 2u);
}

TEST_F(SoundFixture, SoundSwitchedOffTakesNoPlayerAndUnknownNamesAreLogged) {
  MakeSoundSystem();
  engine.Step(0.1f);
  SoundPlayer::SetSoundEnabled(false);
  SoundPlayer::PlaySoundFx("Explode");
  EXPECT_EQ(pool->IdleCount(), 2u);
  engine::CaptureSink capture;
  SoundPlayer::SetSoundEnabled(true);
  SoundPlayer::PlaySoundFx("Trumpet");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Trumpet"));
  // With sound on again, the unknown name still leaves both players idle.
  EXPECT_EQ(pool->IdleCount(), 2u);
}

TEST_F(SoundFixture, TheFrontEndForgetsASoundSystemThatDiesAndAnInstallationPutsBackTheLastOne) {
  SoundSystem& scene = MakeSoundSystem();
  engine.Step(0.1f);
  {
    GameObject* other = GameObject::Create("Other");
    SoundPlayer::Installation installed(other->AddComponent<SoundSystem>());
    EXPECT_NE(SoundPlayer::CurrentSoundSystem(), &scene);
  }
  // Other is still alive here, so it is the end of the scope that puts the scene's system back.
  EXPECT_EQ(SoundPlayer::CurrentSoundSystem(), &scene);
  // The destruction is complete by the end of the next step, so the front end is checked after it.
  GameObject::Destroy(&scene.Owner());
  engine.Step(0.1f);
  EXPECT_EQ(SoundPlayer::CurrentSoundSystem(), nullptr);
  SoundPlayer::PlaySoundFx("Explode");  // a freed system would be called here
}

TEST_F(SoundFixture, MusicSettingMutesAndUnmutesWithoutRestarting) {
  MakeSoundSystem();
  GameObject* music = GameObject::Create("Music");
  auto& source = music->AddComponent<engine::AudioSource>(Clip("Music", 3.0));
  music->AddComponent<BackgroundMusic>();
  source.SetLoop(true);
  source.Play();
  SoundPlayer::SetMusicEnabled(false);
  // No step has run since the call, so the setting reaches the source at once.
  EXPECT_TRUE(source.Muted());
  EXPECT_TRUE(source.IsPlaying());
  SoundPlayer::SetMusicEnabled(true);
  EXPECT_FALSE(source.Muted());
  EXPECT_EQ(store.GetInt("mirthbay_music_enabled"), 1);
}

TEST_F(SoundFixture, CheckerFollowsTheSoundSettingWithinASecond) {
  store.SetInt("mirthbay_sound_enabled", 1);
  GameObject* object = GameObject::Create("Ambience");
  auto& source = object->AddComponent<engine::AudioSource>();
  object->AddComponent<CheckBackGroundMusic>();
  engine.Step(0.1f);
  // Written past SoundPlayer, so the checker has to read the store again to learn of it; ten steps
  // of 0.1 s give it one second.
  store.SetInt("mirthbay_sound_enabled", 0);
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_FALSE(source.Enabled());
  store.SetInt("mirthbay_sound_enabled", 1);
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_TRUE(source.Enabled());
}

}  // namespace
