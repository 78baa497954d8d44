/*
 * Measures the samples of the shared sound bank to check what the ear would judge: level, clicks,
 * loop seams, headroom when sounds overlap, and whether clips can be told apart. Measure and Of
 * turn a clip into numbers, while Effects and Music list the bank's clips with their expected
 * names for the tests to walk through. The last test installs the bank into an audio manager and
 * runs a frame to see the home music start.
 */
#include "content/sound_bank.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/audio/synth.hpp"
#include "services/audio_manager.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using content::SoundBank;
using engine::AudioClip;

// What a listener would notice, measured: loudness, a constant offset, a click at either end.
struct Measure {
  double peak = 0.0;  // 0..1 of full scale
  double rms = 0.0;
  double mean = 0.0;
  // In raw sample units, unlike the fields above. The loop test uses it as the yardstick for the
  // seam.
  int largestStep = 0;  // between neighbouring samples, inside the clip
};

// Samples are divided by 32767, the 16-bit maximum, so the levels do not depend on the sample
// format. The clip must hold samples, since both averages divide by their count.
Measure Of(const AudioClip& clip) {
  Measure m;
  double sum = 0.0, squares = 0.0;
  const auto& s = clip.Samples();
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double v = s[i] / 32767.0;
    m.peak = std::max(m.peak, std::abs(v));
    sum += v;
    squares += v * v;
    if (i > 0) m.largestStep = std::max(m.largestStep, std::abs(s[i] - s[i - 1]));
  }
  m.mean = sum / static_cast<double>(s.size());
  m.rms = std::sqrt(squares / static_cast<double>(s.size()));
  return m;
}

// Holds a reference, not a copy: the bank or audio manager that owns the clip must outlive the
// list.
struct Named {
  const char* name;
  const AudioClip& clip;
};

std::vector<Named> Effects(const SoundBank& b) {
  return {{"buttonClick", b.buttonClick},     {"endGame", b.endGame},           {"collectCube", b.collectCube},
          {"levelUp", b.levelUp},             {"collectBooster", b.collectBooster}, {"collectCoin", b.collectCoin},
          {"rewardCoin", b.rewardCoin},       {"trainPushBack", b.trainPushBack}, {"die", b.die},
          {"collectEventItem", b.collectEventItem}};
}

std::vector<Named> Music(const SoundBank& b) {
  return {{"homeMusic", b.homeMusic}, {"ingameMusic", b.ingameMusic}, {"eventMusic", b.eventMusic}};
}

TEST(SoundBankTest, EffectsAreShortClickFreeAndEquallyPresent) {
  const SoundBank& bank = SoundBank::Shared();
  for (const Named& e : Effects(bank)) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(e.clip);
    EXPECT_EQ(e.clip.Name(), e.name);
    EXPECT_GT(e.clip.Length(), 0.04);
    EXPECT_LT(e.clip.Length(), 1.0);
    const Measure m = Of(e.clip);
    EXPECT_GE(m.peak, 0.3) << "too faint to hear over the music";
    EXPECT_LE(m.peak, 0.5) << "no headroom left for sounds that overlap";
    EXPECT_GT(m.rms, 0.05);
    EXPECT_LT(std::abs(m.mean), 0.005) << "a constant offset thumps when the clip starts";
    // Starting or stopping away from silence is heard as a click.
    EXPECT_EQ(e.clip.Samples().front(), 0);
    // 150 is under half a percent of full scale, so a fade need not end on exact zero.
    EXPECT_LT(std::abs(e.clip.Samples().back()), 150) << "the clip is cut off before it has faded";
  }
}

TEST(SoundBankTest, MusicLoopsJoinUpAndSitUnderTheEffects) {
  const SoundBank& bank = SoundBank::Shared();
  // Starts at full scale, the highest rms a clip can have, so the first effect measured replaces
  // it.
  double quietestEffect = 1.0;
  for (const Named& e : Effects(bank)) quietestEffect = std::min(quietestEffect, Of(e.clip).rms);
  for (const Named& track : Music(bank)) {
    SCOPED_TRACE(track.name);
    ASSERT_TRUE(track.clip);
    EXPECT_EQ(track.clip.Name(), track.name);
    EXPECT_GT(track.clip.Length(), 12.0) << "a loop the player hears for minutes should not repeat every few seconds";
    const Measure m = Of(track.clip);
    EXPECT_GT(m.rms, 0.03);
    EXPECT_LT(m.rms, quietestEffect);
    EXPECT_LE(m.peak, 0.3);
    EXPECT_LT(std::abs(m.mean), 0.005);
    // The end runs on into the start as any two neighbouring samples do.
    const auto& s = track.clip.Samples();
    // The jump from the last sample to the first may be at most half the largest step within the
    // track. If that step is 900, the seam may be 450.
    EXPECT_LE(std::abs(s.back() - s.front()), m.largestStep / 2);
  }
}

TEST(SoundBankTest, ABusyMomentOfAMatchDoesNotClip) {
  // The match music under a cube taken every 0.12 s, a merge on every fifth, a coin box on
  // every seventh and a button now and then, added up at full volume as the mixer does.
  const SoundBank& bank = SoundBank::Shared();
  const auto& music = bank.ingameMusic.Samples();
  // Summed as int because several 16-bit clips together can pass 32767, and a 16-bit sum would
  // hide the overflow being looked for. Only the first five seconds are used, so the track must be
  // at least that long.
  std::vector<int> mix(music.begin(), music.begin() + 5 * engine::Synth::SAMPLE_RATE);
  // Mixes a clip in from `at` seconds; whatever would run past the end of the mix is dropped.
  const auto add = [&mix](const AudioClip& clip, double at) {
    const auto from = static_cast<std::size_t>(at * engine::Synth::SAMPLE_RATE);
    for (std::size_t i = 0; i < clip.Samples().size() && from + i < mix.size(); ++i) mix[from + i] += clip.Samples()[i];
  };
  // The last cube falls at 0.12 × 39 = 4.68 s, inside the five seconds. At most three sounds begin
  // together, as at i = 24, when 24 % 5 is 4 and 24 % 7 is 3: cube, merge and coin.
  for (int i = 0; i < 40; ++i) {
    const double at = 0.12 * i;
    add(bank.collectCube, at);
    if (i % 5 == 4) add(bank.levelUp, at);
    if (i % 7 == 3) add(bank.collectCoin, at);
    if (i % 9 == 0) add(bank.buttonClick, at);
  }
  int loudest = 0;
  for (int v : mix) loudest = std::max(loudest, std::abs(v));
  EXPECT_LE(loudest, 32767);
}

TEST(SoundBankTest, NoTwoClipsSoundAlike) {
  const SoundBank& bank = SoundBank::Shared();
  std::vector<Named> all = Effects(bank);
  for (const Named& m : Music(bank)) all.push_back(m);
  // Likeness of two clips laid over each other from their starts, -1..1.
  const auto likeness = [](const AudioClip& a, const AudioClip& b) {
    // Only the stretch both clips cover is compared; the longer one's tail is ignored.
    const std::size_t n = std::min(a.Samples().size(), b.Samples().size());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double x = a.Samples()[i], y = b.Samples()[i];
      ab += x * y;
      aa += x * x;
      bb += y * y;
    }
    // Dividing by both energies removes loudness, so a quieter copy still scores 1. The floor of
    // 1.0 keeps a silent clip from dividing by zero; it scores 0.
    return ab / std::sqrt(std::max(aa * bb, 1.0));
  };
  // Starting j at i + 1 compares each pair once and no clip with itself: 13 clips make 78 pairs.
  // The absolute value also catches an inverted copy, which scores -1 but sounds the same.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_LT(std::abs(likeness(all[i].clip, all[j].clip)), 0.5) << all[i].name << " and " << all[j].name;
}

class SoundBankInstallTest : public test::EngineFixture {};

TEST_F(SoundBankInstallTest, TheAudioManagerGetsEveryClipAndStartsTheHomeMusic) {
  AudioManager& audio = Scene().CreateObject("AudioManager").Add<AudioManager>();
  const SoundBank& bank = SoundBank::Shared();
  bank.Install(audio);
  // Each name is that of the manager's field, so a clip installed into the wrong field shows up as
  // a name mismatch.
  const std::vector<Named> expected = {
      {"homeMusic", audio.homeMusic},           {"ingameMusic", audio.ingameMusic},   {"eventMusic", audio.eventMusic},
      {"endGame", audio.endGame},               {"collectBooster", audio.collectBooster},
      {"collectCoin", audio.collectCoin},       {"collectCube", audio.collectCube},   {"levelUp", audio.levelUp},
      {"trainPushBack", audio.trainPushBack},   {"die", audio.die},                   {"buttonClick", audio.buttonClick},
      {"rewardCoin", audio.rewardCoin},         {"collectEventItem", audio.collectEventItem}};
  for (const Named& e : expected) EXPECT_EQ(e.clip.Name(), e.name);
  // The manager is given a frame to start its music before the current track is read.
  RunFrames(1);
  EXPECT_EQ(engine::AudioSystem::Of(Engine()).CurrentMusic(), bank.homeMusic);
}

}  // namespace
