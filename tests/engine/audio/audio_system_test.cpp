/*
 * Drives the audio system through a backend that makes no sound but keeps a record of what it was
 * told to play. The fixture tests set volumes or start sounds on the system, let some engine time
 * pass where looping or timestamps matter, then read the result back from the backend's records,
 * its music state and its channel volumes. Two tests at file level need no engine: one fills the
 * backend's ring directly, the other checks how clips measure their length and refuse bad input.
 */
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "tests/support/engine_fixture.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioSystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SilentAudioBackend;

// A clip of `seconds` of silence at a low rate (the length is what matters here).
AudioClip Tone(const std::string& name, double seconds) {
  // One sample per millisecond, so a 0.1 s clip holds 100 samples. The cast drops any part of a
  // sample.
  constexpr int RATE = 1000;
  return AudioClip::FromSamples(name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * RATE)), RATE, 1);
}

class AudioSystemTest : public test::EngineFixture {
 protected:
  // Both helpers look the object up on each call, so Silent() follows a change of backend. It
  // dereferences the pointer unchecked and needs the silent backend to be the current one.
  AudioSystem& Audio() { return AudioSystem::Of(Engine()); }
  SilentAudioBackend& Silent() { return *Audio().Silent(); }
};

TEST_F(AudioSystemTest, IsOneSubsystemPerEngineOnASilentBackend) {
  // Must come before the first Of(Engine()), which creates the subsystem; asked later, this would
  // find it.
  EXPECT_EQ(Engine().FindSubsystem<AudioSystem>(), nullptr);
  AudioSystem& audio = AudioSystem::Of(Engine());
  // Without an argument, Of finds the same instance as with the engine passed in.
  EXPECT_EQ(&AudioSystem::Of(), &audio);
  ASSERT_NE(audio.Silent(), nullptr);
  for (AudioChannel channel : {AudioChannel::Music, AudioChannel::Effects, AudioChannel::Interface})
    EXPECT_EQ(audio.Volume(channel), 1.0f) << engine::ChannelName(channel);
}

// The audible volume is the channel's volume times the sound's own: 0.5 and 0.5 give 0.25. When
// either one is 0 the sound is not played at all, so no record appears.
TEST_F(AudioSystemTest, VolumesApplyPerChannel) {
  struct Case {
    AudioChannel channel;
    float channelVolume;
    float ownVolume;
    bool plays;
    float audible;
  };
  const Case cases[] = {
      {AudioChannel::Effects, 1.0f, 1.0f, true, 1.0f},   {AudioChannel::Effects, 0.5f, 0.5f, true, 0.25f},
      {AudioChannel::Effects, 0.0f, 1.0f, false, 0.0f},  {AudioChannel::Interface, 0.5f, 1.0f, true, 0.5f},
      {AudioChannel::Interface, 0.0f, 1.0f, false, 0.0f}, {AudioChannel::Interface, 1.0f, 0.0f, false, 0.0f},
  };
  const AudioClip click = Tone("click", 0.1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::ChannelName(c.channel)) + " at " + std::to_string(c.channelVolume));
    // Starts each case with no records, so records[0] below belongs to this case.
    Silent().Clear();
    // The other channel is silenced, so a sound routed to the wrong channel shows.
    const AudioChannel other = c.channel == AudioChannel::Effects ? AudioChannel::Interface : AudioChannel::Effects;
    Audio().SetVolume(other, 0.0f);
    // Volumes stay set from one case to the next, which is why each case sets both channels.
    Audio().SetVolume(c.channel, c.channelVolume);
    Audio().Play(click, c.channel, c.ownVolume);
    const auto records = Silent().Records();
    // An ASSERT, because the checks below index records[0].
    ASSERT_EQ(records.size(), c.plays ? 1u : 0u);
    if (!c.plays) continue;
    EXPECT_EQ(records[0].channel, c.channel);
    // The record keeps the sound's own volume apart from the audible one, which includes the
    // channel's.
    EXPECT_FLOAT_EQ(records[0].volume, c.ownVolume);
    EXPECT_FLOAT_EQ(records[0].audible, c.audible);
    EXPECT_FALSE(records[0].loop);
  }
}

TEST_F(AudioSystemTest, MusicVolumeChangesTheTrackThatPlaysWithoutRestartingIt) {
  // Unlike a one-shot, which is skipped at volume 0, a track has to start, or raising the volume
  // later would have nothing to make audible.
  Audio().SetVolume(AudioChannel::Music, 0.0f);
  Audio().PlayMusic(Tone("home", 3.0));
  EXPECT_TRUE(Audio().IsMusicPlaying()) << "a track started at volume 0 still runs";
  EXPECT_EQ(Silent().AudibleMusicVolume(), 0.0f);
  // One second into a track of three, so the volume changes while it runs.
  RunSeconds(1.0);
  Audio().SetVolume(AudioChannel::Music, 0.5f);
  EXPECT_FLOAT_EQ(Silent().AudibleMusicVolume(), 0.5f);
  // Still one play: the new volume reached the running track instead of starting it again.
  EXPECT_EQ(Silent().TotalPlays(), 1u);
  EXPECT_EQ(Audio().Volume(AudioChannel::Effects), 1.0f) << "music volume is its own";
}

TEST_F(AudioSystemTest, MusicReplacesTheCurrentTrackAndLoopsUntilReplacedOrStopped) {
  const AudioClip home = Tone("home", 2.0);
  const AudioClip match = Tone("match", 2.0);
  Audio().PlayMusic(home);
  Audio().PlayMusic(match, 0.8f);
  // Music() must hold a record before the lines below reach into it.
  ASSERT_TRUE(Silent().Music());
  EXPECT_EQ(Silent().Music()->Name(), "match");
  EXPECT_EQ(Audio().CurrentMusic(), match);
  EXPECT_TRUE(Silent().Music()->loop);
  // The music channel is still at 1, so the track's own 0.8 is what sounds.
  EXPECT_FLOAT_EQ(Silent().AudibleMusicVolume(), 0.8f);

  // Five seconds is two and a half passes of a 2 s track.
  RunSeconds(5.0);  // past the end of the track: it loops
  EXPECT_TRUE(Audio().IsMusicPlaying());

  // The last argument turns looping off, so 1.5 s of running outlasts this 1 s track.
  Audio().PlayMusic(Tone("jingle", 1.0), 1.0f, false);
  RunSeconds(1.5);
  EXPECT_FALSE(Audio().IsMusicPlaying()) << "a track that does not loop ends after its length";

  // The jingle has ended by itself, so a track has to run again for StopMusic to have something to
  // stop.
  Audio().PlayMusic(home);
  Audio().StopMusic();
  EXPECT_FALSE(Audio().IsMusicPlaying());
  // Stopping also forgets the clip; the current music becomes an empty one.
  EXPECT_FALSE(Audio().CurrentMusic());
}

TEST_F(AudioSystemTest, MusicPlaysOnAcrossSceneLoads) {
  Audio().PlayMusic(Tone("home", 2.0));
  Scene().CreateObject("Menu");
  Scene().RequestLoad([](engine::Scene& scene) { scene.CreateObject("Match"); });
  RunFrames(2);
  // Proves that the load really took place; without it the music checks could pass with the first
  // scene still up.
  ASSERT_NE(Scene().FindByName("Match"), nullptr);
  EXPECT_TRUE(Audio().IsMusicPlaying());
  EXPECT_EQ(Silent().TotalPlays(), 1u) << "not restarted by the load";
}

TEST_F(AudioSystemTest, SilentBackendRecordsWhatPlayedAndWhenOnTheRealClock) {
  // Set before anything plays, so a backend that stamped with game time would give 0 for each
  // record.
  Clock().SetTimeScale(0.0f);  // sounds are stamped with real time, which a stopped game does not stop
  RunSeconds(1.0);
  Audio().PlayMusic(Tone("home", 2.0));
  RunSeconds(0.5);
  Audio().Play(Tone("coin", 0.2), AudioChannel::Effects, 0.7f);
  Audio().Play(Tone("click", 0.1), AudioChannel::Interface);

  const auto records = Silent().Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Name(), "home");
  EXPECT_EQ(records[0].channel, AudioChannel::Music);
  EXPECT_TRUE(records[0].loop);
  EXPECT_NEAR(records[0].time, 1.0, 1e-6);
  EXPECT_EQ(records[1].Name(), "coin");
  EXPECT_EQ(records[1].channel, AudioChannel::Effects);
  EXPECT_FLOAT_EQ(records[1].volume, 0.7f);
  // The 1.0 s before the music plus the 0.5 s after it.
  EXPECT_NEAR(records[1].time, 1.5, 1e-6);
  EXPECT_EQ(records[2].Name(), "click");
  EXPECT_EQ(Silent().CountOf("click", AudioChannel::Interface), 1u);
  EXPECT_EQ(Silent().CountOf("click", AudioChannel::Effects), 0u);
}

// With room for three, five plays s0 to s4 push out s0 and s1. Records() lists what is left from
// oldest to newest, while TotalPlays() goes on counting the ones pushed out.
TEST(SilentAudioBackend, KeepsTheLatestRecordsInAFixedRing) {
  engine::Clock clock;
  SilentAudioBackend silent(clock, 3);
  for (int i = 0; i < 5; ++i) silent.PlaySound(Tone("s" + std::to_string(i), 0.1), AudioChannel::Effects, 1.0f);
  const auto records = silent.Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Name(), "s2");
  EXPECT_EQ(records[2].Name(), "s4");
  EXPECT_EQ(silent.TotalPlays(), 5u);
}

TEST_F(AudioSystemTest, BadCallsAreLoggedAndCorrectedOrSkipped) {
  const AudioClip click = Tone("click", 0.1);
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the system
    // and the clip as arguments.
    void (*call)(AudioSystem&, const AudioClip&);
    const char* message;
  };
  const Case cases[] = {
      {"empty sound", [](AudioSystem& a, const AudioClip&) { a.Play(AudioClip(), AudioChannel::Effects); },
       "no clip given for the effects channel"},
      {"one-shot on the music channel", [](AudioSystem& a, const AudioClip& c) { a.Play(c, AudioChannel::Music); },
       "music goes through PlayMusic"},
      {"empty music", [](AudioSystem& a, const AudioClip&) { a.PlayMusic(AudioClip()); }, "no music clip given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Silent().Clear();
    // A new capture for each case, so a warning from an earlier one cannot satisfy the check.
    LogCapture log;
    c.call(Audio(), click);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.message));
    // The call was dropped before it reached the backend.
    EXPECT_EQ(Silent().TotalPlays(), 0u);
  }

  struct VolumeCase {
    float given;
    float used;
    const char* message;
  };
  // Values past either end are moved to the nearer one, 1.5 to 1 and -0.5 to 0. NaN has no nearer
  // end and becomes 0.
  const VolumeCase volumes[] = {{1.5f, 1.0f, "outside 0..1"},
                                {-0.5f, 0.0f, "outside 0..1"},
                                {std::numeric_limits<float>::quiet_NaN(), 0.0f, "not a number"}};
  for (const VolumeCase& v : volumes) {
    SCOPED_TRACE(v.given);
    LogCapture log;
    Audio().SetVolume(AudioChannel::Effects, v.given);
    EXPECT_EQ(Audio().Volume(AudioChannel::Effects), v.used);
    // The backend is given the corrected value too, not the one passed in.
    EXPECT_EQ(Silent().ChannelVolume(AudioChannel::Effects), v.used);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the effects volume"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, v.message));
  }
}

// Volumes, the looping track with its own volume, and the paused state all have to reach a backend
// that was not there when they were set.
TEST_F(AudioSystemTest, ANewBackendGetsTheVolumesAndTheLoopingTrack) {
  Audio().SetVolume(AudioChannel::Interface, 0.3f);
  Audio().PlayMusic(Tone("home", 2.0), 0.6f);
  Audio().SetPaused(true);  // the game is in the background while the device changes
  EXPECT_TRUE(Silent().Paused());
  auto replacement = std::make_unique<SilentAudioBackend>(Clock());
  // Taken before the move: ownership passes to the audio system, but the object stays at the same
  // address, so the reference still reaches it.
  SilentAudioBackend& next = *replacement;
  Audio().SetBackend(std::move(replacement));
  EXPECT_EQ(Audio().Silent(), &next);
  EXPECT_FLOAT_EQ(next.ChannelVolume(AudioChannel::Interface), 0.3f);
  ASSERT_TRUE(next.Music());
  EXPECT_EQ(next.Music()->Name(), "home");
  EXPECT_FLOAT_EQ(next.Music()->volume, 0.6f);
  EXPECT_TRUE(next.Paused()) << "the new device must not sound while the game is away";
  // Resuming now goes to the new backend.
  Audio().SetPaused(false);
  EXPECT_FALSE(next.Paused());
}

TEST(AudioClip, KnowsItsLengthAndRefusesBadSamples) {
  // 44100 samples over 2 channels are 22050 frames, which last 1 s at 22050 frames a second.
  const AudioClip stereo = AudioClip::FromSamples("pop", std::vector<std::int16_t>(44100), 22050, 2);
  EXPECT_DOUBLE_EQ(stereo.Length(), 1.0);
  EXPECT_EQ(stereo.Name(), "pop");
  EXPECT_TRUE(stereo.HasSamples());
  const AudioClip copy = stereo;
  EXPECT_EQ(copy, stereo);
  EXPECT_NE(Tone("pop", 1.0), stereo) << "clips are told apart by identity, not by name";
  // A clip made from a file reports the length it was given.
  EXPECT_DOUBLE_EQ(AudioClip::FromFile("theme", "sounds/theme.ogg", 42.5).Length(), 42.5);
  EXPECT_TRUE(AudioClip().IsEmpty());

  struct Bad {
    const char* what;
    AudioClip (*make)();
    const char* message;
  };
  // Each entry breaks one rule. In "half a frame", 3 samples over 2 channels make one and a half
  // frames.
  const Bad bad[] = {
      {"no rate", [] { return AudioClip::FromSamples("x", {0, 0}, 0, 1); }, "sample rate"},
      {"three channels", [] { return AudioClip::FromSamples("x", {0, 0, 0}, 8000, 3); }, "channels"},
      {"half a frame", [] { return AudioClip::FromSamples("x", {0, 0, 0}, 8000, 2); }, "whole frames"},
      {"negative length", [] { return AudioClip::FromFile("x", "a.ogg", -1.0); }, "length"},
      {"no file", [] { return AudioClip::FromFile("x", "", 1.0); }, "no file"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    try {
      b.make();
      // Reached only if make() returned, that is, if the bad input was let through.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // The message has to name the clip as well as the rule it broke.
      EXPECT_NE(std::string(e.what()).find("audio clip 'x'"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
