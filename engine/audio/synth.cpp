/*
 * Builds sounds in memory by adding tones into one mono buffer of floats, then scaling it to
 * 16-bit samples. Add shapes a tone with an envelope, an optional glide and a low-pass filter;
 * ToClip sets the final loudness, so tone volumes only matter relative to each other.
 * MakeMusicLoop sizes a wrapping buffer to whole bars, lays pad, bass, arpeggio and drums bar by
 * bar, then the melody over the whole, and returns the clip.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr float TAU = 6.28318530718f;

// Loudness before the note is let go.
float Held(const Envelope& e, float t) {
  // Rises from 0 to 1 over the attack, then falls to the sustain level. With attack 0.08, decay
  // 0.3 and sustain 0.55, 0.23 s is halfway down: 0.775.
  if (t < e.attack) return t / std::max(e.attack, 1e-5f);
  if (t < e.attack + e.decay) return 1.0f + (e.sustain - 1.0f) * (t - e.attack) / std::max(e.decay, 1e-5f);
  return e.sustain;
}

float Amplitude(const Envelope& e, float t, float length, float atRelease) {
  if (t <= length) return Held(e, t);
  // Fade from wherever the note was when it was let go.
  const float r = (t - length) / std::max(e.release, 1e-5f);
  return r >= 1.0f ? 0.0f : atRelease * (1.0f - r);
}

}  // namespace

// At least one sample is kept, so the `% size` in Add never divides by zero.
Synth::Synth(float seconds, bool wrapAround)
    : mix(static_cast<std::size_t>(std::max(1.0f, seconds * SAMPLE_RATE)), 0.0f), wrap(wrapAround) {}

// Note 69 is 440 Hz and 12 notes double the pitch, so 57 gives 220 Hz.
float Synth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// Xorshift: a state of 0 would stay 0, so it must start at something else. The last step maps 32
// bits to -1..1.
float Synth::NextNoise() {
  noiseState ^= noiseState << 13;
  noiseState ^= noiseState >> 17;
  noiseState ^= noiseState << 5;
  return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
}

void Synth::Add(const Tone& tone, float startSeconds) {
  const float total = tone.seconds + tone.envelope.release;
  const auto count = static_cast<std::size_t>(total * SAMPLE_RATE);
  const auto start = static_cast<long>(std::lround(startSeconds * SAMPLE_RATE));
  const float endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
  // An even glide in pitch: the same ratio every sample until the note's length is over.
  const std::size_t glideSamples = std::max<std::size_t>(1, static_cast<std::size_t>(tone.seconds * SAMPLE_RATE));
  // The ratio divides by the tone's frequency, which must not be 0 even for noise, though noise
  // ignores pitch. From 120 to 45 Hz, the glide is at about 73.5 Hz halfway through, not 82.5.
  const double glide = std::pow(static_cast<double>(endFrequency) / tone.frequency, 1.0 / static_cast<double>(glideSamples));
  const bool filtered = tone.cutoff > 0.0f;
  const float filter = filtered ? 1.0f - std::exp(-TAU * tone.cutoff / SAMPLE_RATE) : 1.0f;
  const float atRelease = Held(tone.envelope, tone.seconds);
  double f = tone.frequency;
  double phase = 0.0;
  float low = 0.0f;
  const auto size = static_cast<long>(mix.size());
  // The second modulo brings a negative start into range: with 100 samples, -30 becomes 70.
  long at = wrap ? ((start % size) + size) % size : start;
  for (std::size_t i = 0; i < count; ++i, ++at) {
    // Past the end a wrapping buffer carries on from its beginning, so a release tail sounds under
    // the loop's start; without wrapping, samples outside are dropped.
    if (wrap && at >= size) at -= size;
    else if (!wrap && (at < 0 || at >= size)) continue;
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    if (i < glideSamples) f *= glide;
    phase += f / SAMPLE_RATE;
    phase -= std::floor(phase);
    const auto p = static_cast<float>(phase);
    float v = 0.0f;
    switch (tone.wave) {
      case Waveform::Sine: v = std::sin(TAU * p); break;
      case Waveform::Triangle: v = 1.0f - 4.0f * std::abs(p - 0.5f); break;
      case Waveform::Square: v = p < 0.5f ? 0.6f : -0.6f; break;
      case Waveform::Noise: v = NextNoise(); break;
    }
    if (filtered) {
      low += filter * (v - low);
      // Filtered noise loses loudness as the cutoff falls; give some back so a dull thud still sounds.
      v = tone.wave == Waveform::Noise ? low * std::min(4.0f, 1.8f * std::sqrt(8000.0f / tone.cutoff)) : low;
    }
    mix[static_cast<std::size_t>(at)] += v * tone.volume * Amplitude(tone.envelope, t, tone.seconds, atRelease);
  }
}

AudioClip Synth::ToClip(std::string name, float peak) const {
  float loudest = 0.0f;
  for (float v : mix) loudest = std::max(loudest, std::abs(v));
  const float limit = std::clamp(peak, 0.01f, 1.0f);
  // Quiet mixes are raised as well as loud ones lowered: a loudest value of 2 with peak 0.5 gives
  // gain 0.25. A silent mix keeps gain 1 to avoid dividing by 0.
  const float gain = loudest > 0.0f ? limit / loudest : 1.0f;
  std::vector<std::int16_t> samples(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32767.0f));
  return AudioClip::FromSamples(std::move(name), std::move(samples), SAMPLE_RATE, 1);
}

namespace {

struct Bar {
  const std::vector<int>& chord;
  float at;     // seconds from the loop's start
  float beat;   // seconds a beat
  int beats;    // beats in the bar
};

void AddPad(Synth& synth, const MusicLoop& loop, const Bar& bar) {
  // The 0.25 s release runs on into the next bar: in a 2 s bar the chord is held for 1.9 s and has
  // faded out at 2.15 s.
  const float length = bar.beat * static_cast<float>(bar.beats);
  for (int note : bar.chord)  // the whole chord, soft and rounded, held for the bar
    synth.Add({loop.padWave, Synth::NoteFrequency(note), 0.0f, length * 0.95f, {0.08f, 0.3f, 0.55f, 0.25f}, 0.16f,
               1400.0f},
              bar.at);
}

void AddBass(Synth& synth, const Bar& bar) {
  const int root = bar.chord.front() - 12;
  // The third chord note, an octave down, takes every other bass step; a chord of one or two notes
  // stays on its root.
  const int fifth = bar.chord.size() >= 3 ? bar.chord[2] - 12 : root;
  for (int b = 0; b < bar.beats; b += 2)
    synth.Add({Waveform::Triangle, Synth::NoteFrequency(b % 4 == 0 ? root : fifth), 0.0f, bar.beat * 1.6f,
               {0.01f, 0.2f, 0.6f, 0.1f}, 0.34f, 600.0f},
              bar.at + bar.beat * static_cast<float>(b));
}

void AddArpeggio(Synth& synth, const MusicLoop& loop, const Bar& bar) {
  for (int step = 0; step < bar.beats * 2; ++step) {  // eighth notes up the chord and an octave above
    // Counts one past the chord's size for the extra octave: 60, 64, 67 plays as 72, 76, 79, 84
    // and round again.
    const std::size_t i = static_cast<std::size_t>(step) % (bar.chord.size() + 1);
    const int note = i < bar.chord.size() ? bar.chord[i] + 12 : bar.chord.front() + 24;
    synth.Add({loop.arpeggioWave, Synth::NoteFrequency(note), 0.0f, bar.beat * 0.3f, {0.005f, 0.18f, 0.15f, 0.12f},
               loop.melody.empty() ? 0.12f : 0.07f, 2500.0f},
              bar.at + bar.beat * 0.5f * static_cast<float>(step));
  }
}

void AddDrums(Synth& synth, const MusicLoop& loop, const Bar& bar) {
  for (int b = 0; b < bar.beats; ++b) {
    const float t = bar.at + bar.beat * static_cast<float>(b);
    if (loop.kick && b % 2 == 0)  // a soft kick: a sine falling in pitch
      synth.Add({Waveform::Sine, 120.0f, 45.0f, 0.12f, {0.002f, 0.12f, 0.0f, 0.03f}, 0.45f, 0.0f}, t);
    if (loop.snare && b % 2 == 1) {  // a soft snare: a short body and a breath of noise
      synth.Add({Waveform::Sine, 210.0f, 160.0f, 0.05f, {0.001f, 0.06f, 0.0f, 0.03f}, 0.12f, 0.0f}, t);
      synth.Add({Waveform::Noise, 1.0f, 0.0f, 0.06f, {0.001f, 0.1f, 0.0f, 0.05f}, 0.1f, 3500.0f}, t);
    }
    if (loop.hats)  // off-beat hat
      synth.Add({Waveform::Noise, 1.0f, 0.0f, 0.03f, {0.001f, 0.03f, 0.0f, 0.02f}, 0.05f, 7000.0f},
                t + bar.beat * 0.5f);
  }
}

void AddMelody(Synth& synth, const MusicLoop& loop, float beat) {
  // Beats count from the loop's start, not from a bar, and the melody is laid once whatever
  // `repeats` says.
  for (const MelodyNote& n : loop.melody)  // a rounded lead with a little body an octave down
    for (int octave : {0, -12})
      synth.Add({loop.melodyWave, Synth::NoteFrequency(n.note + octave), 0.0f, beat * n.beats * 0.85f,
                 {0.012f, 0.15f, 0.6f, 0.12f}, octave == 0 ? 0.22f : 0.06f, 2200.0f},
                beat * n.beat);
}

}  // namespace

AudioClip MakeMusicLoop(std::string name, const MusicLoop& loop) {
  if (loop.chords.empty()) throw std::invalid_argument("music loop '" + name + "': it has no chords");
  // Written as a negated range so that NaN is refused too.
  if (!(loop.beatsPerMinute >= 40.0f && loop.beatsPerMinute <= 240.0f))
    throw std::invalid_argument("music loop '" + name + "': " + std::to_string(loop.beatsPerMinute) +
                                " beats a minute is outside 40..240");
  const float beat = 60.0f / loop.beatsPerMinute;
  const int beatsPerChord = std::max(1, loop.beatsPerChord);
  const int repeats = std::max(1, loop.repeats);
  const float chordSeconds = beat * static_cast<float>(beatsPerChord);
  Synth synth(chordSeconds * static_cast<float>(loop.chords.size() * static_cast<std::size_t>(repeats)), true);
  float at = 0.0f;
  for (int r = 0; r < repeats; ++r)
    for (const std::vector<int>& chord : loop.chords) {
      // An empty chord is a rest for pad, bass and arpeggio, while the drums go on and time still
      // advances. The check also guards `front()` in AddBass and AddArpeggio.
      if (!chord.empty()) {
        const Bar bar{chord, at, beat, beatsPerChord};
        AddPad(synth, loop, bar);
        if (loop.bass) AddBass(synth, bar);
        if (loop.arpeggio) AddArpeggio(synth, loop, bar);
      }
      AddDrums(synth, loop, {chord, at, beat, beatsPerChord});
      at += chordSeconds;
    }
  AddMelody(synth, loop, beat);
  return synth.ToClip(std::move(name), loop.volume);
}

}  // namespace engine
