#pragma once

#include "engine/audio/audio_clip.hpp"

namespace content {

/// The game's sounds, synthesised at start-up (nothing is downloaded): short clicks,
/// pops, chimes and hits under a second each, and three music loops of soft chord
/// progressions. Effects are made together (they are small); each loop is made when
/// asked for, as it takes a moment.
struct SoundBank {
  engine::AudioClip click;   ///< interface tap
  engine::AudioClip pop;     ///< a cube taken
  engine::AudioClip chime;   ///< a merge: rising notes
  engine::AudioClip hit;     ///< a cut: sharp noise and a low knock
  engine::AudioClip thud;    ///< a train dying: dull and low
  engine::AudioClip whoosh;  ///< a speed-up: filtered noise sweeping

  static SoundBank MakeEffects();
  /// Loops of 100–130 beats a minute: calm for the home screen, driving for the match,
  /// bright for the event.
  static engine::AudioClip HomeMusic();
  static engine::AudioClip MatchMusic();
  static engine::AudioClip EventMusic();
};

}  // namespace content
