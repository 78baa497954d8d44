#include "content/sound_bank.hpp"

#include "engine/audio/synth.hpp"

#include <vector>

// The three music loops: eight bars each (the progression twice), a tune written over
// all eight so the loop does not sound like two copies of one half.
namespace content {

using engine::MelodyNote;
using engine::MusicLoop;
using engine::Waveform;

engine::AudioClip SoundBank::HomeMusic() {
  MusicLoop loop;  // C – Am – F – G, unhurried: no kick, only soft hats
  loop.beatsPerMinute = 100.0f;
  loop.chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  loop.kick = false;
  loop.padWave = Waveform::Sine;
  loop.melodyWave = Waveform::Sine;
  loop.melody = std::vector<MelodyNote>{
      {76, 0, 1.5f},  {74, 1.5f, 0.5f}, {72, 2, 1},  {74, 3, 1},                  // C
      {76, 4, 2},     {72, 6, 1},       {69, 7, 1},                               // Am
      {72, 8, 1.5f},  {74, 9.5f, 0.5f}, {77, 10, 1}, {76, 11, 1},                 // F
      {74, 12, 3},    {71, 15, 1},                                                // G
      {76, 16, 1.5f}, {79, 17.5f, 0.5f}, {79, 18, 1}, {76, 19, 1},                // C
      {81, 20, 2},    {79, 22, 1},      {76, 23, 1},                              // Am
      {77, 24, 1},    {76, 25, 1},      {74, 26, 1}, {72, 27, 1},                 // F
      {74, 28, 2},    {71, 30, 1},      {67, 31, 1},                              // G, back to the top
  };
  loop.volume = 0.24f;
  return engine::MakeMusicLoop("homeMusic", loop);
}

engine::AudioClip SoundBank::MatchMusic() {
  MusicLoop loop;  // Am – F – C – G, driving: kick, snare and hats
  loop.beatsPerMinute = 124.0f;
  loop.chords = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  loop.snare = true;
  loop.melody = std::vector<MelodyNote>{
      {69, 0, 0.5f},  {72, 0.5f, 0.5f}, {76, 1, 1},     {74, 2, 0.5f},  {72, 2.5f, 0.5f}, {74, 3, 1},  // Am
      {72, 4, 0.5f},  {69, 4.5f, 0.5f}, {65, 5, 1},     {69, 6, 1.5f},  {72, 7.5f, 0.5f},               // F
      {76, 8, 1},     {79, 9, 0.5f},    {76, 9.5f, 0.5f}, {72, 10, 1},  {76, 11, 1},                    // C
      {74, 12, 1.5f}, {71, 13.5f, 0.5f}, {67, 14, 1},   {71, 15, 1},                                    // G
      {69, 16, 0.5f}, {72, 16.5f, 0.5f}, {76, 17, 1},   {81, 18, 1},    {79, 19, 1},                    // Am
      {77, 20, 1.5f}, {76, 21.5f, 0.5f}, {72, 22, 1},   {69, 23, 1},                                    // F
      {72, 24, 0.5f}, {76, 24.5f, 0.5f}, {79, 25, 1},   {76, 26, 0.5f}, {72, 26.5f, 0.5f}, {67, 27, 1}, // C
      {71, 28, 1},    {74, 29, 1},      {71, 30, 1.5f}, {67, 31.5f, 0.5f},                              // G
  };
  loop.volume = 0.27f;
  return engine::MakeMusicLoop("ingameMusic", loop);
}

engine::AudioClip SoundBank::EventMusic() {
  MusicLoop loop;  // F – G – Em – Am, bright and bouncing: off-beat tune, kick and hats
  loop.beatsPerMinute = 116.0f;
  loop.chords = {{53, 57, 60, 64}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}};
  loop.arpeggioWave = Waveform::Triangle;
  loop.melodyWave = Waveform::Sine;
  loop.melody = std::vector<MelodyNote>{
      {72, 0, 0.5f},  {77, 0.5f, 1},    {76, 1.5f, 0.5f}, {77, 2, 0.5f},  {81, 2.5f, 1.5f},             // F
      {79, 4, 0.5f},  {74, 4.5f, 1},    {79, 5.5f, 0.5f}, {77, 6, 0.5f},  {74, 6.5f, 1.5f},             // G
      {76, 8, 0.5f},  {71, 8.5f, 1},    {76, 9.5f, 0.5f}, {79, 10, 1},    {76, 11, 1},                  // Em
      {72, 12, 1.5f}, {76, 13.5f, 0.5f}, {81, 14, 2},                                                   // Am
      {84, 16, 0.5f}, {81, 16.5f, 0.5f}, {77, 17, 1},   {81, 18, 0.5f}, {77, 18.5f, 0.5f}, {72, 19, 1}, // F
      {74, 20, 0.5f}, {79, 20.5f, 1},   {83, 21.5f, 0.5f}, {79, 22, 2},                                 // G
      {76, 24, 0.5f}, {79, 24.5f, 0.5f}, {83, 25, 1},   {79, 26, 0.5f}, {76, 26.5f, 0.5f}, {71, 27, 1}, // Em
      {72, 28, 1},    {76, 29, 1},      {69, 30, 2},                                                    // Am
  };
  loop.volume = 0.27f;
  return engine::MakeMusicLoop("eventMusic", loop);
}

}  // namespace content
