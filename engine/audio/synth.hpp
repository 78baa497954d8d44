#pragma once

#include "engine/audio/audio_clip.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Noise };

/// Loudness over a note's life: rises over `attack`, falls to `sustain` (0..1) over
/// `decay`, holds until the note's length is over, then fades out over `release`.
/// Seconds throughout.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.12f;
  float sustain = 0.0f;
  float release = 0.05f;
};

/// One note of the synthesiser.
struct Tone {
  Waveform wave = Waveform::Sine;
  float frequency = 440.0f;     ///< Hz at the start
  float endFrequency = 0.0f;    ///< Hz at the end of the note (a glide); 0: no glide
  float seconds = 0.15f;        ///< length before the release
  Envelope envelope;
  float volume = 0.5f;          ///< 0..1 before mixing
  float cutoff = 0.0f;          ///< Hz of a gentle low-pass that softens the wave (noise needs one); 0: none
};

/// A tiny additive synthesiser for sounds made at start-up: short envelopes of sine,
/// triangle, square and filtered noise laid into one mono buffer, then turned into a
/// clip scaled so that nothing clips. Deterministic: the same notes give the same
/// samples (the noise has its own fixed generator), so no game random is drawn.
class Synth {
 public:
  static constexpr int SAMPLE_RATE = 44100;

  /// A buffer of `seconds` (at least one sample). With `wrap`, what runs past the end
  /// continues at the start, so a music loop joins up without a click.
  explicit Synth(float seconds, bool wrap = false);

  /// Lays `tone` into the buffer from `startSeconds` (what falls outside is cut, or
  /// wrapped round when the buffer wraps).
  void Add(const Tone& tone, float startSeconds);
  float Seconds() const { return static_cast<float>(mix.size()) / SAMPLE_RATE; }

  /// The buffer as a 16-bit mono clip scaled so that its loudest sample is `peak` (0..1
  /// of full scale): sounds made together come out equally strong and none clips. A
  /// silent buffer stays silent.
  AudioClip ToClip(std::string name, float peak = 0.85f) const;

  /// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
  static float NoteFrequency(int midiNote);

 private:
  float NextNoise();
  std::vector<float> mix;
  bool wrap;
  std::uint32_t noiseState = 0x12345678u;
};

/// One note of a loop's tune, placed in beats from the loop's start.
struct MelodyNote {
  int note = 72;       ///< MIDI note number
  float beat = 0.0f;   ///< when it starts
  float beats = 1.0f;  ///< how long it is held
};

/// A looping backing track: chords, one per bar or as many beats as asked, voiced as a
/// soft pad, an arpeggio and a bass line (root, then fifth), a tune on top, and a light
/// beat (a sine kick on the strong beats, filtered-noise hats off the beat, a soft snare
/// on the back beats). Music loops the player hears for minutes: keep them soft and
/// mid-pitched.
struct MusicLoop {
  float beatsPerMinute = 110.0f;
  std::vector<std::vector<int>> chords;  ///< MIDI notes of each chord, in order
  int beatsPerChord = 4;
  int repeats = 2;                       ///< times the progression is played within the loop
  std::vector<MelodyNote> melody;        ///< over the whole loop; notes past its end wrap to the start
  Waveform padWave = Waveform::Triangle;
  Waveform arpeggioWave = Waveform::Sine;
  Waveform melodyWave = Waveform::Triangle;
  bool arpeggio = true;
  bool bass = true;
  bool kick = true;
  bool hats = true;
  bool snare = false;
  float volume = 0.4f;                   ///< the loop's loudest moment, 0..1 of full scale
};

/// Renders a loop that joins up seamlessly. Throws std::invalid_argument when it has no
/// chords or the tempo is not within 40..240 beats a minute.
AudioClip MakeMusicLoop(std::string name, const MusicLoop& loop);

}  // namespace engine
