/*
 * Checks the AudioManager against a silent backend, which records each play with its channel and
 * audible volume instead of making sound. The manager's start reads the stored music and sound
 * switches, sets the channel volumes and begins the home music, once per run; later static calls
 * change volumes, switch tracks or play single sounds. Tests either read the current music from
 * the backend or clear its records, play sounds and look at what was noted.
 */
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "services/audio_manager.hpp"
#include "tests/support/engine_fixture.hpp"

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;

// 2000 samples at 1000 a second on one channel. The samples are all zero, so tests tell clips
// apart by name.
AudioClip Clip(const std::string& name) {
  return AudioClip::FromSamples(name, std::vector<std::int16_t>(2000), 1000, 1);  // 2 s
}

class AudioManagerTest : public test::EngineFixture {
 protected:
  // The manager as the scene builds it: every clip assigned, the match mode wired.
  AudioManager& MakeManager() {
    // The component is filled in before any frame runs, so its start already finds the clips and
    // the match mode in place.
    auto& manager = Scene().CreateObject("AudioManager").Add<AudioManager>();
    manager.homeMusic = Clip("homeMusic");
    manager.ingameMusic = Clip("ingameMusic");
    manager.eventMusic = Clip("eventMusic");
    manager.collectCoin = Clip("collectCoin");
    manager.endGame = Clip("endGame");
    manager.buttonClick = Clip("buttonClick");
    // The lambda reads the fixture's field at each call, so a test switches the match mode by
    // setting eventMatch, without wiring it again.
    manager.IsEventMatch = [this] { return eventMatch; };
    return manager;
  }
  // The one frame lets the manager start, which applies the switches and begins the music.
  AudioManager& StartManager() {
    AudioManager& manager = MakeManager();
    RunFrames(1);
    return manager;
  }
  engine::SilentAudioBackend& Silent() { return *engine::AudioSystem::Of(Engine()).Silent(); }
  std::string MusicName() {
    const auto music = Silent().Music();
    return music ? music->Name() : "";
  }
  std::size_t MusicStarts() {
    std::size_t n = 0;
    // The comparison adds 1 or 0. The count covers the records since the last Clear, so a track
    // restarted under the same name still shows.
    for (const auto& r : Silent().Records()) n += r.channel == AudioChannel::Music;
    return n;
  }
  // What the player hears of one sound of each kind played now.
  struct Heard {
    // Empty means that no play was recorded for the sound on its expected channel, which differs
    // from a recorded volume of 0.
    std::optional<float> effect;
    std::optional<float> ui;
    std::optional<float> click;
  };
  // Needs a living manager, because its clips are read through I(). Clearing first keeps earlier
  // plays out of the result but also drops the music starts counted so far.
  Heard PlayOneOfEach() {
    Silent().Clear();
    AudioManager::PlaySound(AudioManager::I()->collectCoin);
    AudioManager::PlayUISound(AudioManager::I()->endGame);
    AudioManager::PlayClick();
    Heard heard;
    for (const auto& r : Silent().Records()) {
      // The channel is matched as well as the name, so a sound sent to the wrong channel counts as
      // not heard.
      if (r.Name() == "collectCoin" && r.channel == AudioChannel::Effects) heard.effect = r.audible;
      if (r.Name() == "endGame" && r.channel == AudioChannel::Interface) heard.ui = r.audible;
      if (r.Name() == "buttonClick" && r.channel == AudioChannel::Interface) heard.click = r.audible;
    }
    return heard;
  }

  bool eventMatch = false;
};

TEST_F(AudioManagerTest, StartAppliesTheStoredSwitchesAndStartsTheHomeMusic) {
  struct Case {
    const char* what;
    std::optional<int> music;  // nullopt: never stored
    std::optional<int> sound;
    float musicVolume;
    float soundVolume;
  };
  // A switch that was never stored counts as on. The last case shows the rule for odd values: 2 is
  // on and -1 is off.
  const Case cases[] = {
      {"first launch", std::nullopt, std::nullopt, 1.0f, 1.0f},
      {"both on", 1, 1, 1.0f, 1.0f},
      {"music off", 0, 1, 0.0f, 1.0f},
      {"sound off", 1, 0, 1.0f, 0.0f},
      {"any positive is on, zero or less is off", 2, -1, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new run, since the switches are applied once per run. The settings are
    // then erased so that a case without a value does not see one stored by the case before.
    Restart();
    Engine().GetSettings().EraseAll();
    if (c.music) Engine().GetSettings().WriteInt("MusicEnable", *c.music);
    if (c.sound) Engine().GetSettings().WriteInt("SoundEnable", *c.sound);
    StartManager();
    engine::AudioSystem& audio = engine::AudioSystem::Of(Engine());
    EXPECT_EQ(audio.Volume(AudioChannel::Music), c.musicVolume);
    EXPECT_EQ(audio.Volume(AudioChannel::Effects), c.soundVolume);
    EXPECT_EQ(audio.Volume(AudioChannel::Interface), c.soundVolume);
    ASSERT_TRUE(Silent().Music()) << "the home music starts even when it is not heard";
    EXPECT_EQ(Silent().Music()->Name(), "homeMusic");
    EXPECT_TRUE(Silent().Music()->loop);
    EXPECT_EQ(Silent().Music()->volume, AudioManager::MUSIC_VOLUME);
    EXPECT_EQ(Silent().AudibleMusicVolume(), c.musicVolume);
  }
}

TEST_F(AudioManagerTest, MusicSwitchedOnAfterASilentStartIsHeardWithoutRestarting) {
  Engine().GetSettings().WriteInt("MusicEnable", 0);
  StartManager();
  // Three seconds outlast the 2 s clip, so the track has already looped when it is switched on; a
  // single music start shows that it never stopped.
  RunSeconds(3.0);
  AudioManager::SetMusicVolume(true);
  EXPECT_EQ(Silent().AudibleMusicVolume(), 1.0f);
  EXPECT_EQ(MusicStarts(), 1u);
  AudioManager::SetMusicVolume(false);
  EXPECT_EQ(Silent().AudibleMusicVolume(), 0.0f);
  EXPECT_EQ(MusicName(), "homeMusic") << "switched off, the track runs on unheard";
  EXPECT_EQ(engine::AudioSystem::Of().Volume(AudioChannel::Effects), 1.0f) << "music and sound are apart";
}

TEST_F(AudioManagerTest, SoundOffSilencesEffectsAndInterfaceSoundsTogether) {
  StartManager();
  Heard on = PlayOneOfEach();
  EXPECT_EQ(on.effect, 1.0f);
  EXPECT_EQ(on.ui, 1.0f);
  EXPECT_EQ(on.click, 1.0f);

  AudioManager::SetSoundVolume(false);
  Heard off = PlayOneOfEach();
  // These test for an absent record, not for a zero: with the sound off, the backend notes no play
  // at all for the three sounds.
  EXPECT_FALSE(off.effect);
  EXPECT_FALSE(off.ui);
  EXPECT_FALSE(off.click);
  EXPECT_EQ(Silent().AudibleMusicVolume(), 1.0f) << "sound off leaves the music alone";

  AudioManager::SetSoundVolume(true);
  Heard back = PlayOneOfEach();
  EXPECT_EQ(back.effect, 1.0f);
  EXPECT_EQ(back.click, 1.0f);
}

TEST_F(AudioManagerTest, ChangeMusicFollowsTheScreenAndTheMatchMode) {
  StartManager();
  struct Step {
    const char* what;
    bool eventMatch;
    bool isHome;
    const char* music;
  };
  // The second step is the telling one: the match mode is still Event, yet the home screen
  // decides. The mode matters only when isHome is false.
  const Step steps[] = {
      {"an Event match begins", true, false, "eventMusic"},
      {"back home from the Event match", true, true, "homeMusic"},
      {"the next Survival match", false, false, "ingameMusic"},
      {"home again", false, true, "homeMusic"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    eventMatch = s.eventMatch;
    AudioManager::ChangeMusic(s.isHome);
    EXPECT_EQ(MusicName(), s.music);
    EXPECT_TRUE(Silent().Music()->loop);
    EXPECT_EQ(Silent().Music()->volume, AudioManager::MUSIC_VOLUME);
  }
}

TEST_F(AudioManagerTest, WithoutTheMatchModeWiredAMatchPlaysTheInMatchMusic) {
  // The hook is removed after the start, and an empty std::function throws when called, so the
  // manager has to test it first. It then falls back to the in-match music with a warning.
  StartManager().IsEventMatch = nullptr;
  LogCapture log;
  AudioManager::ChangeMusic(false);
  EXPECT_EQ(MusicName(), "ingameMusic");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Event match"));
}

TEST_F(AudioManagerTest, StartsOncePerRunEvenWhenTheManagerIsMadeAgain) {
  StartManager();
  AudioManager::ChangeMusic(false);
  AudioManager::SetSoundVolume(false);

  // Loading a scene destroys the manager but does not end the run, so what the run remembers and
  // the audio system's state both stay.
  Scene().LoadNow([](engine::Scene&) {});  // the manager goes with the scene
  EXPECT_EQ(AudioManager::I(), nullptr);
  StartManager();
  EXPECT_EQ(MusicName(), "ingameMusic") << "the new manager does not restart the home music";
  // One start for the home music and one for the in-match music; a second manager beginning the
  // home music again would make it three.
  EXPECT_EQ(MusicStarts(), 2u);
  EXPECT_EQ(engine::AudioSystem::Of().Volume(AudioChannel::Effects), 0.0f) << "nor reapply the stored switches";

  Restart();  // a new run starts over
  StartManager();
  EXPECT_EQ(MusicName(), "homeMusic");
}

TEST_F(AudioManagerTest, CallsThatNeedTheManagerDoNothingWithoutOne) {
  LogCapture log;
  AudioManager::ChangeMusic(true);
  AudioManager::PlayClick();
  EXPECT_EQ(Silent().TotalPlays(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "music is not changed"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "click is not played"));
  // PlaySound takes its clip from the caller, while ChangeMusic and PlayClick have to fetch theirs
  // from the manager.
  AudioManager::PlaySound(Clip("die"));  // a clip in hand needs no manager
  EXPECT_EQ(Silent().CountOf("die", AudioChannel::Effects), 1u);
}

}  // namespace
