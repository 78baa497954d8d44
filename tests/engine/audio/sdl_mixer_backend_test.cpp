/*
 * Checks the real mixer by listening to its output: SDL writes the mixed sound to a file in real
 * time, and the tests measure how loud the part written since a marked position is. The usual
 * order is to set volumes, note the file's size, start a sound, wait, then scan the new bytes.
 * Because mixing goes on in the background, the waits are real ones, and sound already mixed needs
 * time to drain after a stop or pause.
 */
#include "engine/audio/sdl_mixer_backend.hpp"
#include "engine/audio/synth.hpp"
#include "tests/support/engine_fixture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioChannel;
using engine::SdlMixerBackend;

// The mixer on SDL's disk driver, which writes what it mixes to a file as it plays.
class SdlMixerBackendTest : public ::testing::Test {
 protected:
  // The variables have to be set before the mixer is built, since SDL reads them when it opens its
  // audio driver. If the mixer cannot be built, the test is skipped rather than failed.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    try {
      mixer = std::make_unique<SdlMixerBackend>();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
  }

  // The file's size serves as a mark in time. With an error code passed, file_size reports failure
  // as the type's largest value instead of throwing.
  std::size_t Written() const {
    std::error_code ignored;
    return static_cast<std::size_t>(std::filesystem::file_size(file, ignored));
  }
  // The loudest sample written since byte `from`, after the mixer played for `ms`.
  int LoudestAfter(std::size_t from, Uint32 ms) const {
    SDL_Delay(ms);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int loudest = 0;
    // Samples are two bytes, low byte first: 0x34 0x12 is 0x1234. The start is rounded down to an
    // even offset, 7 to 6, to stay on a sample boundary, and a last sample only half written is
    // left out. The cast to 16 bits restores the sign; abs then works on an int, so -32768 does
    // not overflow.
    for (std::size_t i = from & ~std::size_t{1}; i + 1 < bytes.size(); i += 2)
      loudest = std::max(loudest, std::abs(static_cast<int>(static_cast<std::int16_t>(
                                      static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8))));
    return loudest;
  }

  // The order matters: file is built from folder, and as members are destroyed in reverse, the
  // mixer goes before the folder it writes into.
  test::TempFolder folder;
  std::string file = (folder.Path() / "sound.raw").string();
  std::unique_ptr<SdlMixerBackend> mixer;
};

engine::AudioClip Beep(const char* name, float seconds) {
  // The buffer runs 0.02 s past the note. Scaled to half of full scale, the peak is near 16000,
  // far above the 4000 the tests listen for.
  engine::Synth synth(seconds + 0.02f);
  synth.Add({engine::Waveform::Sine, 440.0f, 0.0f, seconds, {0.005f, 0.05f, 1.0f, 0.01f}, 0.5f, 0.0f}, 0.0f);
  return synth.ToClip(name, 0.5f);
}

TEST_F(SdlMixerBackendTest, EachVolumeSilencesOnlyItsOwnChannels) {
  const engine::AudioClip beep = Beep("beep", 0.12f);
  const engine::AudioClip track = Beep("track", 2.0f);
  struct Case {
    const char* what;
    AudioChannel plays;
    AudioChannel muted;
    bool heard;
  };
  const Case cases[] = {
      {"an effect with effects off", AudioChannel::Effects, AudioChannel::Effects, false},
      {"an effect with the interface off", AudioChannel::Effects, AudioChannel::Interface, true},
      {"an effect with music off", AudioChannel::Effects, AudioChannel::Music, true},
      {"an interface sound with effects off", AudioChannel::Interface, AudioChannel::Effects, true},
      {"an interface sound with the interface off", AudioChannel::Interface, AudioChannel::Interface, false},
      {"music with effects and the interface off", AudioChannel::Music, AudioChannel::Effects, true},
      {"music with music off", AudioChannel::Music, AudioChannel::Music, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (AudioChannel channel : {AudioChannel::Music, AudioChannel::Effects, AudioChannel::Interface})
      mixer->SetChannelVolume(channel, channel == c.muted ? 0.0f : 1.0f);
    // A case names one muted channel, so the music cases get the interface silenced here as well.
    if (c.plays == AudioChannel::Music && c.muted != AudioChannel::Interface)
      mixer->SetChannelVolume(AudioChannel::Interface, 0.0f);
    // Marked before the sound starts, so none of it is missed.
    const std::size_t from = Written();
    if (c.plays == AudioChannel::Music) mixer->PlayMusic(track, 1.0f, true);
    else mixer->PlaySound(beep, c.plays, 1.0f);
    const int loudest = LoudestAfter(from, 450);  // past the music's fade-in
    // A looping track would otherwise sound on into the next case. The 0.12 s beep has ended by
    // itself within the wait above.
    mixer->StopMusic();
    SDL_Delay(200);  // what was mixed before the stop drains
    if (c.heard) EXPECT_GT(loudest, 4000);
    else EXPECT_LT(loudest, 50);
  }
}

TEST_F(SdlMixerBackendTest, PausedMusicIsSilentAndGoesOnWhenResumed) {
  // Long and looping, so the silence below can only come from the pause.
  mixer->PlayMusic(Beep("track", 3.0f), 1.0f, true);
  // Written() is evaluated before the wait inside begins, so each check hears only what is mixed
  // from here on.
  EXPECT_GT(LoudestAfter(Written(), 400), 4000);
  mixer->SetPaused(true);
  SDL_Delay(200);  // what was mixed before the pause drains
  EXPECT_LT(LoudestAfter(Written(), 300), 50);
  EXPECT_TRUE(mixer->IsMusicPlaying()) << "paused, not stopped";
  mixer->SetPaused(false);
  EXPECT_GT(LoudestAfter(Written(), 300), 4000);
}

}  // namespace
