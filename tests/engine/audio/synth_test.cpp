#include "engine/audio/sdl_mixer_backend.hpp"
#include "engine/audio/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

using engine::Synth;
using engine::Tone;
using engine::Waveform;

int Loudest(const engine::AudioClip& clip) {
  int loudest = 0;
  for (std::int16_t s : clip.Samples()) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest;
}

TEST(SynthTest, EveryWaveSoundsAndNothingClips) {
  for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Noise}) {
    Synth synth(0.3f);
    // Four loud notes on top of each other would pass full scale unless scaled down.
    for (int i = 0; i < 4; ++i) synth.Add({wave, 300.0f + 100.0f * i, 0.0f, 0.2f, {}, 1.0f, 3000.0f}, 0.0f);
    const engine::AudioClip clip = synth.ToClip("test", 0.8f);
    EXPECT_EQ(clip.SampleRate(), Synth::SAMPLE_RATE);
    EXPECT_GT(Loudest(clip), 3000) << static_cast<int>(wave);
    EXPECT_LE(Loudest(clip), static_cast<int>(0.8f * 32767.0f) + 1) << static_cast<int>(wave);
  }
  // A quiet buffer is raised to the peak asked for, so sounds made together match.
  Synth quiet(0.2f);
  quiet.Add({Waveform::Sine, 500.0f, 0.0f, 0.1f, {}, 0.01f, 0.0f}, 0.0f);
  EXPECT_NEAR(Loudest(quiet.ToClip("quiet", 0.5f)), 0.5f * 32767.0f, 2.0f);
  // The envelope ends the note: the tail after the release is silent.
  Synth shortNote(0.5f);
  shortNote.Add({Waveform::Sine, 440.0f, 0.0f, 0.05f, {0.005f, 0.02f, 0.5f, 0.05f}, 0.5f, 3000.0f}, 0.0f);
  const auto samples = shortNote.ToClip("short").Samples();
  EXPECT_TRUE(std::all_of(samples.begin() + Synth::SAMPLE_RATE / 5, samples.end(), [](std::int16_t s) { return s == 0; }));
  EXPECT_NEAR(Synth::NoteFrequency(69), 440.0f, 1e-3f);
  EXPECT_NEAR(Synth::NoteFrequency(81), 880.0f, 1e-2f);
}

TEST(SynthTest, MusicLoopsLastWholeBarsAndJoinUp) {
  engine::MusicLoop loop;
  loop.beatsPerMinute = 120.0f;
  loop.chords = {{60, 64, 67}, {57, 60, 64}};
  loop.repeats = 2;
  loop.melody = {{72, 0.0f, 1.0f}, {76, 15.5f, 1.0f}};  // the last note rings on into the first beat
  const engine::AudioClip clip = engine::MakeMusicLoop("loop", loop);
  // 2 chords × 4 beats × 2 repeats at half a second a beat.
  EXPECT_NEAR(clip.Length(), 8.0, 1e-3);
  EXPECT_GT(Loudest(clip), 3000);
  // The tails of the last notes wrap round into the start: no step at the seam.
  const auto& s = clip.Samples();
  EXPECT_LT(std::abs(s.front() - s.back()), 4000);

  loop.chords.clear();
  EXPECT_THROW(engine::MakeMusicLoop("none", loop), std::invalid_argument);
  loop.chords = {{60}};
  loop.beatsPerMinute = 0.0f;
  EXPECT_THROW(engine::MakeMusicLoop("still", loop), std::invalid_argument);
}

TEST(SynthTest, ClipsBecomeWavFilesTheMixerReads) {
  const auto clip = engine::AudioClip::FromSamples("two", {1, -2, 3, -4}, 22050, 2);
  const auto wav = engine::SdlMixerBackend::WavImage(clip);
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(wav[22], 2) << "channels";
  EXPECT_EQ(wav[24] | wav[25] << 8, 22050) << "rate";
  EXPECT_EQ(wav[40], 8) << "data bytes";
  EXPECT_EQ(static_cast<std::int16_t>(wav[46] | wav[47] << 8), -2);
}

}  // namespace
