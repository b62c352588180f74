/*
 * Tests audio clips, sources and the audio system against SDL's dummy driver, and also with no
 * usable device. Play state is checked on the engine clock, which moves only through Step, while
 * audibility and volume are checked on the mixer channel a source was given. The environment
 * variable that picks the driver has to be set before the AudioSystem is made, so each engine here
 * is declared after its ScopedEnv. Where a device is expected but cannot be opened, the test is
 * skipped instead of failed.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/ScopedEnv.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Tone(double seconds, int channels = 2, int rate = 22050) {
  auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
  // The integer division i / channels gives the samples of one frame the same phase, so both
  // stereo channels carry the same wave. The peak of 8000 fits well inside 16 bits.
  for (std::size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i / channels) * 0.06));
  return std::make_shared<AudioClip>("tone", std::move(pcm), channels, rate);
}

AudioSource& NewSource(const std::shared_ptr<AudioClip>& clip) {
  return GameObject::Create("speaker")->AddComponent<AudioSource>(clip);
}

// Rounds the same way as the expected channel volume, so the comparisons can be exact at whatever
// master volume the system starts with.
int FullVolume(const AudioSystem& audio) {
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * audio.MasterVolume()));
}

TEST(AudioClipTest, LengthFollowsFramesAndBadShapesAreRefused) {
  EXPECT_DOUBLE_EQ(AudioClip("a", std::vector<std::int16_t>(44100), 1, 44100).Length(), 1.0);
  // The length counts frames, not samples: 22050 samples in two channels are 11025 frames, which
  // last 0.5 s at 22050 Hz.
  EXPECT_DOUBLE_EQ(AudioClip("b", std::vector<std::int16_t>(22050), 2, 22050).Length(), 0.5);
  // Refused in turn are three channels, 11 samples that do not divide into stereo frames, and a
  // rate of 100.
  EXPECT_THROW(AudioClip("c", std::vector<std::int16_t>(10), 3), std::invalid_argument);
  EXPECT_THROW(AudioClip("d", std::vector<std::int16_t>(11), 2), std::invalid_argument);
  EXPECT_THROW(AudioClip("e", std::vector<std::int16_t>(10), 1, 100), std::invalid_argument);
}

// Device tests always use the dummy driver: deterministic, and never the machine's speakers.
class AudioDeviceTest : public testing::Test {
protected:
  // The members already exist when SetUp runs, so the device can be asked for here, and a skip at
  // this point keeps the test body from running.
  void SetUp() override {
    if (!audio.HasDevice()) GTEST_SKIP() << "no audio device, not even the dummy one";
  }
  // Members are built in the order they are declared: the variable must be set before the system
  // opens its device. Moving this below the engine members would let the machine's own driver be
  // picked.
  ScopedEnv dummyDriver{"SDL_AUDIODRIVER", "dummy"};
  Engine engine;
  AudioSystem& audio = engine.AddSystem<AudioSystem>();
};

TEST(AudioClipTest, AClipInTheDevicesFormIsPlayedWithoutACopyAndOthersAreConverted) {
  ScopedEnv dummyDriver{"SDL_AUDIODRIVER", "dummy"};
  Engine engine;
  AudioSystem& audio = engine.AddSystem<AudioSystem>(AudioSettings{22050, 1});
  if (!audio.HasDevice()) GTEST_SKIP() << "no audio device, not even the dummy one";
  // The clips are shaped after what the device reports, because a driver may open with another
  // format than the one asked for.
  const AudioDeviceFormat& device = audio.DeviceFormat();
  auto same = Tone(0.5, device.Channels, device.Frequency);
  Mix_Chunk* chunk = same->ChunkFor(device);
  ASSERT_NE(chunk, nullptr);
  // Equal addresses prove that the chunk points into the clip's own samples, so the clip has to
  // outlive any use of this chunk.
  EXPECT_EQ(static_cast<const void*>(chunk->abuf), static_cast<const void*>(same->Samples().data()));
  EXPECT_EQ(chunk->alen, same->Samples().size() * sizeof(std::int16_t));

  // The first row differs from the device in channel count, the second asks for 44100 Hz.
  const std::pair<int, int> others[] = {{device.Channels == 1 ? 2 : 1, device.Frequency}, {device.Channels, 44100}};
  for (const auto& [channels, rate] : others) {
    auto other = Tone(0.5, channels, rate);
    Mix_Chunk* converted = other->ChunkFor(device);
    ASSERT_NE(converted, nullptr) << channels << " channels at " << rate;
    EXPECT_NE(static_cast<const void*>(converted->abuf), static_cast<const void*>(other->Samples().data()));
    // Seconds times rate times channels times two bytes a sample: 22050 bytes for a device at
    // 22050 Hz in mono. The 5 % margin leaves room for how the converter rounds the length.
    const double expected = 0.5 * device.Frequency * device.Channels * 2;
    EXPECT_NEAR(static_cast<double>(converted->alen), expected, expected * 0.05) << channels << " channels at " << rate;
  }
}

TEST_F(AudioDeviceTest, GeneratedClipPlaysAndStops) {
  AudioSource& source = NewSource(Tone(2.0));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(source.IsAudible());
  // Kept in a local so that the mixer can still be asked about this channel after Stop.
  int channel = source.DeviceChannel();
  ASSERT_GE(channel, 0);
  EXPECT_EQ(audio.ChannelVolume(channel), FullVolume(audio));
  // Shows that the starting master volume is below full; otherwise the line above could not tell
  // whether it was applied.
  EXPECT_LT(audio.ChannelVolume(channel), MIX_MAX_VOLUME);

  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.IsAudible());
  EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(AudioDeviceTest, MuteKeepsThePlayAndDisablingSilences) {
  AudioSource& source = NewSource(Tone(1.0));
  source.Play();
  int channel = source.DeviceChannel();
  source.SetMuted(true);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(audio.ChannelVolume(channel), 0);
  // The clip lasts 1 s and the two steps of 0.6 s make 1.2 s. Had muting held the clock, only 0.6
  // s would have passed and the sound would still be playing at the end.
  engine.Step(0.6f);
  source.SetMuted(false);
  EXPECT_EQ(audio.ChannelVolume(channel), FullVolume(audio));
  EXPECT_EQ(source.DeviceChannel(), channel) << "unmuting must not restart the sound";
  engine.Step(0.6f);
  EXPECT_FALSE(source.IsPlaying()) << "the play kept its original start";

  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Mix_Playing(channel), 0);
  source.Play();
  EXPECT_FALSE(source.IsPlaying()) << "a disabled source stays silent";
  // Has to come before SetEnabled, since the flag is what makes enabling start the sound.
  source.SetPlayOnEnable(true);
  source.SetEnabled(true);
  EXPECT_TRUE(source.IsAudible());
}

TEST_F(AudioDeviceTest, MasterVolumeScalesWhatIsSounding) {
  AudioSource& source = NewSource(Tone(2.0));
  source.SetVolume(0.5f);
  source.Play();
  audio.SetMasterVolume(0.5f);
  // Source volume and master volume multiply: 0.5 × 0.5 × 128 = 32.
  EXPECT_EQ(audio.ChannelVolume(source.DeviceChannel()), static_cast<int>(std::lround(MIX_MAX_VOLUME * 0.25)));
  // A master volume above the range is cut to 1.
  audio.SetMasterVolume(3.0f);
  EXPECT_EQ(audio.MasterVolume(), 1.0f);
}

TEST_F(AudioDeviceTest, DestroyingTheObjectStopsItsSound) {
  AudioSource& source = NewSource(Tone(2.0));
  source.Play();
  // Read before the destroy, as the source cannot be asked for its channel afterwards.
  int channel = source.DeviceChannel();
  GameObject::Destroy(&source.Owner());
  engine.Step(0.01f);
  EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST(AudioChannelsTest, RunningOutOfChannelsGivesWayToTheNewestSound) {
  ScopedEnv dummyDriver("SDL_AUDIODRIVER", "dummy");
  Engine engine;
  AudioSettings few;
  // Three sources share two channels, so the third play has to push one out. The looping music is
  // spared, and the older one-shot gives way.
  few.MixChannels = 2;
  AudioSystem& audio = engine.AddSystem<AudioSystem>(few);
  if (!audio.HasDevice()) GTEST_SKIP() << "no audio device";
  auto clip = Tone(3.0);
  AudioSource& music = NewSource(clip);
  music.SetLoop(true);
  AudioSource& first = NewSource(clip);
  AudioSource& second = NewSource(clip);
  music.Play();
  first.Play();
  second.Play();
  EXPECT_TRUE(music.IsAudible()) << "a looping sound is never cut off";
  EXPECT_FALSE(first.IsAudible());
  EXPECT_TRUE(second.IsAudible());
  EXPECT_TRUE(first.IsPlaying()) << "timing stays on the clock whether or not it sounds";

  // With every channel looping a new sound is silent, with one warning.
  CaptureSink log;
  // This one loops too and needs a channel, so it takes the one that the one-shot held. After that
  // both channels loop and nothing is left to give way.
  AudioSource& ambience = NewSource(clip);
  ambience.SetLoop(true);
  ambience.Play();
  AudioSource& late = NewSource(clip);
  late.Play();
  // The second play checks that the warning is not repeated.
  late.Play();
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_FALSE(late.IsAudible());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // Stopping the cut-off source leaves the newer sound on its old channel alone.
  first.Stop();
  EXPECT_TRUE(ambience.IsAudible());
}

// With and without a device, the game sees the same timing.
struct DeviceCase {
  const char* name;
  const char* variable;
  const char* value;
  // Also sets the expected warnings: none with a device, exactly one without.
  bool expectDevice;
};

class AudioTimingTest : public testing::TestWithParam<DeviceCase> {};

TEST_P(AudioTimingTest, IsPlayingLastsTheClipLengthOnTheEngineClock) {
  ScopedEnv env(GetParam().variable, GetParam().value);
  CaptureSink log;
  Engine engine;
  AudioSystem& audio = engine.AddSystem<AudioSystem>();
  // Only the case that needs a device may skip. The others must run on without one, because that
  // is what they test.
  if (GetParam().expectDevice && !audio.HasDevice()) GTEST_SKIP() << "no audio device";
  EXPECT_EQ(audio.HasDevice(), GetParam().expectDevice);
  EXPECT_EQ(log.Count(LogLevel::Warning), GetParam().expectDevice ? 0 : 1);

  AudioSource& shot = NewSource(Tone(0.25));
  AudioSource& music = NewSource(Tone(0.25));
  music.SetLoop(true);
  shot.Play();
  music.Play();
  // The steps reach 0.2 s and then 0.3 s, on either side of the clip's 0.25 s. The looping source
  // is stepped alongside and must not end.
  engine.Step(0.2f);
  EXPECT_TRUE(shot.IsPlaying());
  engine.Step(0.1f);
  EXPECT_FALSE(shot.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
  shot.SetMuted(true);
  shot.Play();
  EXPECT_TRUE(shot.IsPlaying()) << "a muted source still plays";
  engine.Step(1.0f);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(shot.IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), GetParam().expectDevice ? 0 : 1) << "one warning, not one per sound";
}

// The row names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Devices, AudioTimingTest,
                         testing::Values(DeviceCase{"DummyDevice", "SDL_AUDIODRIVER", "dummy", true},
                                         DeviceCase{"DriverThatFailsToOpen", "SDL_AUDIODRIVER", "no-such-driver",
                                                    false},
                                         DeviceCase{"SwitchedOff", "MIRTHBAY_NO_AUDIO", "1", false}),
                         [](const testing::TestParamInfo<DeviceCase>& param) { return std::string(param.param.name); });

TEST(AudioInstallTest, InstallsResourceAndAudioSystemsOnce) {
  ScopedEnv dummyDriver("SDL_AUDIODRIVER", "dummy");
  Engine engine;
  InstallStandardAudioAndResources(engine);
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  // The second call must find the first system and leave it in place, which the equal pointers
  // below show.
  InstallStandardAudioAndResources(engine);
  EXPECT_NE(audio, nullptr);
  EXPECT_EQ(engine.GetSystem<AudioSystem>(), audio);
}

}  // namespace
}  // namespace engine
