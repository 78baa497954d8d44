/*
 * Produces the game's sounds by synthesis, without loading recordings, and passes them to the
 * audio manager. Each effect lays a few tones or noise bursts onto a short timeline and turns it
 * into a named clip with a chosen peak. Two helpers supply the ringing and plucked notes that the
 * tuneful effects share. The shared bank is made on first use from the effects plus three pieces
 * of music, and Install then assigns its clips to the manager's fields.
 */
#include "content/sound_bank.hpp"

#include "engine/audio/synth.hpp"
#include "services/audio_manager.hpp"

#include <array>

namespace content {

using engine::AudioClip;
using engine::Envelope;
using engine::Synth;
using engine::Tone;
using engine::Waveform;

namespace {

// Takes MIDI note numbers, where 12 more is one octave higher; 72, 76 and 79 are C, E and G.
float Note(int midi) { return Synth::NoteFrequency(midi); }

// In a busy match a few effects and the music sound at once, and the mixer adds them up:
// each effect keeps its loudness relative to the others, scaled to leave that room.
constexpr float MIX_HEADROOM = 0.6f;

// The peak an effect asks for is scaled by the headroom: 0.7 becomes 0.42. Effects should end here
// and not call ToClip directly, or they would be louder than the rest.
AudioClip Finish(const Synth& s, const char* name, float peak) { return s.ToClip(name, peak * MIX_HEADROOM); }

// A struck note that rings out: the tone and two softer overtones that fade sooner, as a
// small bell or a glockenspiel bar does.
void Bell(Synth& s, float hz, float at, float ring, float volume) {
  // The tone fades over its whole length to nothing, so `ring` sets both how long it lasts and how
  // fast it dies away.
  s.Add({.wave = Waveform::Sine, .frequency = hz, .seconds = ring, .envelope = {0.002f, ring, 0.0f, 0.05f},
         .volume = volume},
        at);
  // Overtones at two and three times the pitch with shorter lives: for a ring of 0.4 seconds they
  // last 0.18 and 0.1 seconds, so the note starts bright and ends pure.
  s.Add({.wave = Waveform::Sine, .frequency = hz * 2.0f, .seconds = ring * 0.45f,
         .envelope = {0.002f, ring * 0.45f, 0.0f, 0.03f}, .volume = volume * 0.3f},
        at);
  s.Add({.wave = Waveform::Sine, .frequency = hz * 3.0f, .seconds = ring * 0.25f,
         .envelope = {0.002f, ring * 0.25f, 0.0f, 0.02f}, .volume = volume * 0.1f},
        at);
}

// A plucked, rounded note (a soft-filtered triangle), for tunes inside effects.
void Pluck(Synth& s, float hz, float at, float length, float volume) {
  // Keeps a quarter of its level after the first fade, so it sounds held where a bell would
  // already have died away.
  s.Add({.wave = Waveform::Triangle, .frequency = hz, .seconds = length, .envelope = {0.004f, length, 0.25f, 0.08f},
         .volume = volume, .cutoff = 2200.0f},
        at);
}

AudioClip ButtonClick() {
  Synth s(0.07f);
  // A very short falling triangle gives the tick, and the slightly longer sine below gives it
  // body.
  s.Add({.wave = Waveform::Triangle, .frequency = 1200.0f, .endFrequency = 700.0f, .seconds = 0.012f,
         .envelope = {0.001f, 0.02f, 0.0f, 0.01f}, .volume = 0.5f, .cutoff = 3000.0f},
        0.0f);
  s.Add({.wave = Waveform::Sine, .frequency = 620.0f, .endFrequency = 480.0f, .seconds = 0.03f,
         .envelope = {0.001f, 0.035f, 0.0f, 0.015f}, .volume = 0.6f},
        0.0f);
  return Finish(s, "buttonClick", 0.55f);
}

AudioClip EndGame() {
  // The timeline has to hold the longest tail. The chord starts at 0.3, lasts 0.4 and fades for
  // 0.25, so it ends at 0.95, just inside 0.96.
  Synth s(0.96f);
  const std::array<int, 3> lead = {67, 72, 76};  // G, C, E up to the held chord
  // Notes start at 0, 0.1 and 0.2 and last 0.09 each, so the run leads straight into the chord at
  // 0.3.
  for (std::size_t i = 0; i < lead.size(); ++i) Pluck(s, Note(lead[i]), 0.1f * static_cast<float>(i), 0.09f, 0.35f);
  for (int n : {72, 76, 79})
    s.Add({.wave = Waveform::Triangle, .frequency = Note(n), .seconds = 0.4f, .envelope = {0.01f, 0.2f, 0.55f, 0.25f},
           .volume = 0.25f, .cutoff = 2000.0f},
          0.3f);
  Bell(s, Note(84), 0.3f, 0.5f, 0.2f);
  return Finish(s, "endGame", 0.7f);
}

AudioClip CollectCube() {
  Synth s(0.16f);
  // The rising pitch makes the pop; the second layer follows about an octave higher and much
  // quieter.
  s.Add({.wave = Waveform::Sine, .frequency = 480.0f, .endFrequency = 900.0f, .seconds = 0.06f,
         .envelope = {0.003f, 0.08f, 0.0f, 0.04f}, .volume = 0.7f},
        0.0f);
  s.Add({.wave = Waveform::Triangle, .frequency = 960.0f, .endFrequency = 1500.0f, .seconds = 0.04f,
         .envelope = {0.003f, 0.05f, 0.0f, 0.03f}, .volume = 0.15f, .cutoff = 3000.0f},
        0.0f);
  return Finish(s, "collectCube", 0.65f);
}

AudioClip LevelUp() {
  Synth s(0.85f);
  const std::array<int, 4> notes = {72, 76, 79, 84};  // C major, up to the octave
  // Each note starts 0.065 later and rings 0.08 longer than the one before, so the last rings
  // longest, 0.59 seconds. It ends, fade included, at about 0.84, which the 0.85 timeline just
  // holds.
  for (std::size_t i = 0; i < notes.size(); ++i)
    Bell(s, Note(notes[i]), 0.065f * static_cast<float>(i), 0.35f + 0.08f * static_cast<float>(i), 0.45f);
  return Finish(s, "levelUp", 0.75f);
}

AudioClip CollectBooster() {
  Synth s(0.56f);
  // A sweep up to three times its starting pitch. The first bell enters at 0.18, before the sweep
  // is over, so the two join without a gap.
  s.Add({.wave = Waveform::Triangle, .frequency = 330.0f, .endFrequency = 990.0f, .seconds = 0.2f,
         .envelope = {0.03f, 0.1f, 0.7f, 0.06f}, .volume = 0.35f, .cutoff = 2000.0f},
        0.0f);
  Bell(s, Note(79), 0.18f, 0.25f, 0.4f);
  Bell(s, Note(86), 0.25f, 0.25f, 0.35f);
  return Finish(s, "collectBooster", 0.7f);
}

AudioClip CollectCoin() {
  Synth s(0.42f);
  Bell(s, Note(83), 0.0f, 0.07f, 0.45f);  // B then a long E: the coin's two notes
  // Starts at 0.065 while the first note, 0.07 long, is still sounding, so the two run together.
  Bell(s, Note(88), 0.065f, 0.28f, 0.5f);
  return Finish(s, "collectCoin", 0.65f);
}

AudioClip RewardCoin() {
  Synth s(0.7f);
  const std::array<int, 7> notes = {84, 79, 86, 81, 88, 84, 91};
  // Volume drops by 0.03 per note, from 0.4 to 0.22 at the seventh. A much longer list would run
  // down to zero, at about the fourteenth note.
  for (std::size_t i = 0; i < notes.size(); ++i)
    Bell(s, Note(notes[i]), 0.06f * static_cast<float>(i), 0.22f, 0.4f - 0.03f * static_cast<float>(i));
  return Finish(s, "rewardCoin", 0.6f);
}

AudioClip TrainPushBack() {
  Synth s(0.3f);
  // The falling sine is the thud itself; the short burst of filtered noise further down adds the
  // contact at its start.
  s.Add({.wave = Waveform::Sine, .frequency = 240.0f, .endFrequency = 110.0f, .seconds = 0.1f,
         .envelope = {0.002f, 0.14f, 0.0f, 0.05f}, .volume = 0.8f},
        0.0f);
  s.Add({.wave = Waveform::Triangle, .frequency = 180.0f, .endFrequency = 150.0f, .seconds = 0.08f,
         .envelope = {0.004f, 0.1f, 0.0f, 0.04f}, .volume = 0.3f, .cutoff = 900.0f},
        0.035f);  // the springy second half of the bump
  s.Add({.wave = Waveform::Noise, .seconds = 0.02f, .envelope = {0.001f, 0.03f, 0.0f, 0.02f}, .volume = 0.25f,
         .cutoff = 1200.0f},
        0.0f);
  return Finish(s, "trainPushBack", 0.75f);
}

AudioClip Die() {
  Synth s(0.95f);
  // A deep drop in pitch for the impact, under which the tune starts slightly later, at 0.12.
  s.Add({.wave = Waveform::Sine, .frequency = 95.0f, .endFrequency = 42.0f, .seconds = 0.3f,
         .envelope = {0.003f, 0.35f, 0.0f, 0.12f}, .volume = 0.9f},
        0.0f);
  s.Add({.wave = Waveform::Noise, .seconds = 0.08f, .envelope = {0.002f, 0.12f, 0.0f, 0.08f}, .volume = 0.3f,
         .cutoff = 500.0f},
        0.0f);
  const std::array<int, 3> falling = {67, 63, 60};  // G, E flat, C: a small sad fall
  // Notes are 0.18 apart, and the last is held for 0.3 instead of 0.14 so that the fall comes to
  // rest.
  for (std::size_t i = 0; i < falling.size(); ++i)
    Pluck(s, Note(falling[i]), 0.12f + 0.18f * static_cast<float>(i), i + 1 == falling.size() ? 0.3f : 0.14f, 0.35f);
  return Finish(s, "die", 0.8f);
}

AudioClip CollectEventItem() {
  Synth s(0.8f);
  const std::array<int, 8> run = {72, 74, 76, 79, 81, 84, 86, 88};  // up the major pentatonic
  // With steps of 0.035 and a ring of 0.25, the first note is still fading when the eighth begins
  // at 0.245. That overlap is why each note is kept fairly quiet.
  for (std::size_t i = 0; i < run.size(); ++i)
    Bell(s, Note(run[i]), 0.035f * static_cast<float>(i), 0.25f, 0.3f);
  for (int n : {76, 79, 84})  // a shimmer under the run
    s.Add({.wave = Waveform::Triangle, .frequency = Note(n), .seconds = 0.35f,
           .envelope = {0.08f, 0.2f, 0.5f, 0.2f}, .volume = 0.12f, .cutoff = 1800.0f},
          0.1f);
  return Finish(s, "collectEventItem", 0.7f);
}

}  // namespace

// Synthesises every effect anew on each call and leaves the three music clips at their defaults.
SoundBank SoundBank::MakeEffects() {
  SoundBank bank;
  bank.buttonClick = ButtonClick();
  bank.endGame = EndGame();
  bank.collectCube = CollectCube();
  bank.levelUp = LevelUp();
  bank.collectBooster = CollectBooster();
  bank.collectCoin = CollectCoin();
  bank.rewardCoin = RewardCoin();
  bank.trainPushBack = TrainPushBack();
  bank.die = Die();
  bank.collectEventItem = CollectEventItem();
  return bank;
}

const SoundBank& SoundBank::Shared() {
  // The static is initialised once, even if several threads arrive together. The first call bears
  // the whole cost of synthesis, so it is best made before play starts.
  static const SoundBank bank = [] {
    SoundBank made = MakeEffects();
    made.homeMusic = HomeMusic();
    made.ingameMusic = MatchMusic();
    made.eventMusic = EventMusic();
    return made;
  }();
  return bank;
}

// Assigns music and effects alike, so installing a bank that came from MakeEffects alone also puts
// its default music clips into the manager. A new clip needs a line here as well as where the bank
// is filled.
void SoundBank::Install(AudioManager& audio) const {
  audio.homeMusic = homeMusic;
  audio.ingameMusic = ingameMusic;
  audio.eventMusic = eventMusic;
  audio.endGame = endGame;
  audio.collectBooster = collectBooster;
  audio.collectCoin = collectCoin;
  audio.collectCube = collectCube;
  audio.levelUp = levelUp;
  audio.trainPushBack = trainPushBack;
  audio.die = die;
  audio.buttonClick = buttonClick;
  audio.rewardCoin = rewardCoin;
  audio.collectEventItem = collectEventItem;
}

}  // namespace content
