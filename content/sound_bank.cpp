#include "content/sound_bank.hpp"

#include "engine/audio/synth.hpp"

namespace content {

using engine::Envelope;
using engine::Synth;
using engine::Tone;
using engine::Waveform;

SoundBank SoundBank::MakeEffects() {
  SoundBank bank;
  {
    Synth s(0.08f);
    s.Add({Waveform::Triangle, 1400.0f, 900.0f, 0.02f, {0.001f, 0.03f, 0.0f, 0.02f}, 0.6f, 3000.0f}, 0.0f);
    s.Add({Waveform::Noise, 1.0f, 0.0f, 0.01f, {0.0005f, 0.01f, 0.0f, 0.01f}, 0.25f, 6000.0f}, 0.0f);
    bank.click = s.ToClip("click");
  }
  {
    Synth s(0.2f);
    s.Add({Waveform::Sine, 520.0f, 1100.0f, 0.07f, {0.002f, 0.08f, 0.0f, 0.05f}, 0.7f, 3000.0f}, 0.0f);
    bank.pop = s.ToClip("pop");
  }
  {
    Synth s(0.9f);
    const int notes[] = {72, 76, 79, 84};  // C major, up to the octave
    for (int i = 0; i < 4; ++i)
      s.Add({Waveform::Sine, Synth::NoteFrequency(notes[i]), 0.0f, 0.12f, {0.003f, 0.25f, 0.2f, 0.3f}, 0.45f, 3000.0f},
            0.07f * static_cast<float>(i));
    s.Add({Waveform::Triangle, Synth::NoteFrequency(96), 0.0f, 0.1f, {0.003f, 0.2f, 0.0f, 0.2f}, 0.08f, 3000.0f}, 0.28f);
    bank.chime = s.ToClip("chime");
  }
  {
    Synth s(0.35f);
    s.Add({Waveform::Noise, 1.0f, 0.0f, 0.03f, {0.0005f, 0.06f, 0.0f, 0.05f}, 0.7f, 5000.0f}, 0.0f);
    s.Add({Waveform::Sine, 180.0f, 70.0f, 0.12f, {0.001f, 0.15f, 0.0f, 0.06f}, 0.8f, 3000.0f}, 0.0f);
    bank.hit = s.ToClip("hit");
  }
  {
    Synth s(0.6f);
    s.Add({Waveform::Sine, 110.0f, 40.0f, 0.3f, {0.003f, 0.35f, 0.0f, 0.15f}, 0.9f, 3000.0f}, 0.0f);
    s.Add({Waveform::Noise, 1.0f, 0.0f, 0.1f, {0.002f, 0.15f, 0.0f, 0.1f}, 0.3f, 600.0f}, 0.0f);
    bank.thud = s.ToClip("thud");
  }
  {
    Synth s(0.7f);
    for (int i = 0; i < 6; ++i)  // the noise's colour rises: a rush of air
      s.Add({Waveform::Noise, 1.0f, 0.0f, 0.08f, Envelope{0.04f, 0.08f, 0.0f, 0.08f}, 0.35f,
             800.0f + 900.0f * static_cast<float>(i)},
            0.07f * static_cast<float>(i));
    bank.whoosh = s.ToClip("whoosh");
  }
  return bank;
}

engine::AudioClip SoundBank::HomeMusic() {
  engine::MusicLoop loop;  // C – Am – F – G, unhurried
  loop.beatsPerMinute = 100.0f;
  loop.chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  loop.beat = false;
  loop.volume = 0.55f;
  return engine::MakeMusicLoop("music_home", loop);
}

engine::AudioClip SoundBank::MatchMusic() {
  engine::MusicLoop loop;  // Am – F – C – G with a beat
  loop.beatsPerMinute = 124.0f;
  loop.chords = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  loop.padWave = Waveform::Triangle;
  loop.leadWave = Waveform::Triangle;
  loop.volume = 0.6f;
  return engine::MakeMusicLoop("music_match", loop);
}

engine::AudioClip SoundBank::EventMusic() {
  engine::MusicLoop loop;  // F – G – Em – Am, bright
  loop.beatsPerMinute = 116.0f;
  loop.chords = {{53, 57, 60, 64}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}};
  loop.volume = 0.6f;
  return engine::MakeMusicLoop("music_event", loop);
}

}  // namespace content
