#pragma once

#include "engine/audio/audio_clip.hpp"

#include <string_view>

namespace engine {

/// The three groups the game's sounds go to, each with one global volume.
enum class AudioChannel {
  Music = 0,      ///< the one music track
  Effects = 1,    ///< sound effects of the match
  Interface = 2,  ///< interface sounds (clicks, panels)
};
inline constexpr int AUDIO_CHANNEL_COUNT = 3;

/// "music", "effects" or "interface", for messages.
std::string_view ChannelName(AudioChannel channel);

/// What actually makes sound: a mixer on a device, or the silent recorder of headless
/// runs. `AudioSystem` holds one and keeps the game's state (volumes, the current
/// track); the backend only carries it out. Volumes are 0..1, already checked.
/// A backend never throws: a clip it cannot load or play is logged (naming the clip
/// and, for a file, the path) and skipped. Main thread only.
///
/// The calls map onto a channel mixer with a separate music stream: music is one
/// stream whose loudness is the track's volume times the music volume (a mixer's
/// music volume); effects and interface sounds go to two groups of mixing channels,
/// interface sounds to a few reserved ones, and a group's volume is set on each of
/// its channels (a sound's own volume times the group's). A backend may load a clip
/// once and keep it by `AudioClip::Id()`; holding a copy of the clip keeps its
/// samples alive for as long as the mixer reads them.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts `clip` as the music, replacing (stopping) any track that plays. `volume`
  /// is the track's own level; `loop` repeats it until replaced or stopped.
  virtual void PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void StopMusic() = 0;
  /// True while a music track sounds (a track that does not loop ends by itself).
  virtual bool IsMusicPlaying() const = 0;
  /// Plays `clip` once on `channel` (Effects or Interface) at its own `volume`.
  virtual void PlaySound(const AudioClip& clip, AudioChannel channel, float volume) = 0;
  /// The global volume of a group; applies at once to what is playing in it.
  virtual void SetChannelVolume(AudioChannel channel, float volume) = 0;
  /// Holds the music and every sound where they are (`paused`), or lets them go on.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
