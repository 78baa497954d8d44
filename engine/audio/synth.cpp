#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr float TAU = 6.28318530718f;

float Amplitude(const Envelope& e, float t, float length) {
  if (t < 0.0f) return 0.0f;
  float level;
  if (t < e.attack) level = t / std::max(e.attack, 1e-5f);
  else if (t < e.attack + e.decay) level = 1.0f + (e.sustain - 1.0f) * (t - e.attack) / std::max(e.decay, 1e-5f);
  else level = e.sustain;
  if (t > length) {
    // Fade from wherever the note was when it was let go.
    const float atRelease = Amplitude(e, length, length + 1.0f);
    const float r = (t - length) / std::max(e.release, 1e-5f);
    level = r >= 1.0f ? 0.0f : atRelease * (1.0f - r);
  }
  return level;
}

}  // namespace

Synth::Synth(float seconds, bool wrapAround)
    : mix(static_cast<std::size_t>(std::max(1.0f, seconds * SAMPLE_RATE)), 0.0f), wrap(wrapAround) {}

float Synth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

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
  const float filter = 1.0f - std::exp(-TAU * tone.noiseCutoff / SAMPLE_RATE);
  float phase = 0.0f;
  float low = 0.0f;
  const auto size = static_cast<long>(mix.size());
  for (std::size_t i = 0; i < count; ++i) {
    long at = start + static_cast<long>(i);
    if (wrap) at = ((at % size) + size) % size;
    else if (at < 0 || at >= size) continue;
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    const float along = std::min(1.0f, t / std::max(tone.seconds, 1e-4f));
    const float f = tone.frequency * std::pow(endFrequency / tone.frequency, along);  // an even glide in pitch
    phase += f / SAMPLE_RATE;
    phase -= std::floor(phase);
    float v = 0.0f;
    switch (tone.wave) {
      case Waveform::Sine: v = std::sin(TAU * phase); break;
      case Waveform::Triangle: v = 1.0f - 4.0f * std::abs(phase - 0.5f); break;
      case Waveform::Square: v = phase < 0.5f ? 0.6f : -0.6f; break;
      case Waveform::Noise:
        low += filter * (NextNoise() - low);
        v = low * 1.8f;
        break;
    }
    mix[static_cast<std::size_t>(at)] += v * tone.volume * Amplitude(tone.envelope, t, tone.seconds);
  }
}

AudioClip Synth::ToClip(std::string name, float peak) const {
  float loudest = 0.0f;
  for (float v : mix) loudest = std::max(loudest, std::abs(v));
  const float limit = std::clamp(peak, 0.01f, 1.0f);
  const float gain = loudest > limit ? limit / loudest : 1.0f;
  std::vector<std::int16_t> samples(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32767.0f));
  return AudioClip::FromSamples(std::move(name), std::move(samples), SAMPLE_RATE, 1);
}

AudioClip MakeMusicLoop(std::string name, const MusicLoop& loop) {
  if (loop.chords.empty()) throw std::invalid_argument("music loop '" + name + "': it has no chords");
  if (!(loop.beatsPerMinute >= 40.0f && loop.beatsPerMinute <= 240.0f))
    throw std::invalid_argument("music loop '" + name + "': " + std::to_string(loop.beatsPerMinute) +
                                " beats a minute is outside 40..240");
  const float beat = 60.0f / loop.beatsPerMinute;
  const int beatsPerChord = std::max(1, loop.beatsPerChord);
  const int repeats = std::max(1, loop.repeats);
  const float chordSeconds = beat * static_cast<float>(beatsPerChord);
  Synth synth(chordSeconds * static_cast<float>(loop.chords.size() * static_cast<std::size_t>(repeats)), true);
  const float v = loop.volume;
  float at = 0.0f;
  for (int r = 0; r < repeats; ++r)
    for (const std::vector<int>& chord : loop.chords) {
      for (int note : chord)  // the pad: the whole chord, soft, held for the bar
        synth.Add({loop.padWave, Synth::NoteFrequency(note), 0.0f, chordSeconds * 0.95f, {0.08f, 0.3f, 0.55f, 0.25f},
                   v * 0.16f, 3000.0f},
                  at);
      if (loop.bass && !chord.empty())
        for (int b = 0; b < beatsPerChord; b += 2)
          synth.Add({Waveform::Sine, Synth::NoteFrequency(chord.front() - 12), 0.0f, beat * 1.6f,
                     {0.01f, 0.2f, 0.6f, 0.1f}, v * 0.35f, 3000.0f},
                    at + beat * static_cast<float>(b));
      if (loop.arpeggio && !chord.empty())
        for (int step = 0; step < beatsPerChord * 2; ++step) {  // eighth notes up the chord and an octave above
          const std::size_t i = static_cast<std::size_t>(step) % (chord.size() + 1);
          const int note = i < chord.size() ? chord[i] + 12 : chord.front() + 24;
          synth.Add({loop.leadWave, Synth::NoteFrequency(note), 0.0f, beat * 0.3f, {0.005f, 0.18f, 0.15f, 0.12f},
                     v * 0.12f, 3000.0f},
                    at + beat * 0.5f * static_cast<float>(step));
        }
      if (loop.beat)
        for (int b = 0; b < beatsPerChord; ++b) {
          const float t = at + beat * static_cast<float>(b);
          if (b % 2 == 0)  // a soft kick: a sine falling in pitch
            synth.Add({Waveform::Sine, 120.0f, 45.0f, 0.12f, {0.002f, 0.12f, 0.0f, 0.03f}, v * 0.45f, 3000.0f}, t);
          synth.Add({Waveform::Noise, 1.0f, 0.0f, 0.03f, {0.001f, 0.03f, 0.0f, 0.02f}, v * 0.06f, 7000.0f},
                    t + beat * 0.5f);  // off-beat hat
        }
      at += chordSeconds;
    }
  return synth.ToClip(std::move(name), 0.7f);
}

}  // namespace engine
