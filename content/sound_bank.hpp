#pragma once

#include "engine/audio/audio_clip.hpp"

class AudioManager;

namespace content {

/// The game's sounds, synthesised at start-up (nothing is downloaded), one clip for each
/// the audio manager plays: soft envelopes of sine, triangle and filtered noise, each
/// under a second and each of its own colour, and three music loops of chord
/// progressions with a tune and a beat, mixed to sit under the effects.
struct SoundBank {
  // Interface sounds.
  engine::AudioClip buttonClick;  ///< a soft wooden tick
  engine::AudioClip endGame;      ///< a short fanfare as the reward panel is in
  // Effects of the match.
  engine::AudioClip collectCube;       ///< a bubbly pop
  engine::AudioClip levelUp;           ///< a merge: a rising bell arpeggio
  engine::AudioClip collectBooster;    ///< an item: a sweep up into two bells
  engine::AudioClip collectCoin;       ///< a coin box: two quick bells, a fourth apart
  engine::AudioClip rewardCoin;        ///< coins granted: a cascade of small bells
  engine::AudioClip trainPushBack;     ///< a rubbery bump
  engine::AudioClip die;               ///< three falling notes over a dull thud
  engine::AudioClip collectEventItem;  ///< a sparkling run up
  // Music loops of 100–130 beats a minute.
  engine::AudioClip homeMusic;    ///< calm
  engine::AudioClip ingameMusic;  ///< driving
  engine::AudioClip eventMusic;   ///< bright

  /// The effects and interface sounds only (quick: well under a second of samples each).
  static SoundBank MakeEffects();
  static engine::AudioClip HomeMusic();
  static engine::AudioClip MatchMusic();
  static engine::AudioClip EventMusic();
  /// Every clip, made on first use and kept for the process: the samples never change,
  /// so every scene built after the first shares them instead of synthesising again.
  static const SoundBank& Shared();

  /// Gives `audio` every clip it plays (before it starts: it starts the home music).
  void Install(AudioManager& audio) const;
};

}  // namespace content
