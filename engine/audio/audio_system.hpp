#pragma once

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/subsystem.hpp"

#include <array>
#include <memory>
#include <string_view>

namespace engine {

class SilentAudioBackend;

/// The engine's sound: one music track and one-shot sounds on the effects and
/// interface channels, under three global volumes (music, effects, interface; each
/// 0..1, all 1 at start). It belongs to the engine, not to the scene, so the music
/// plays on across scene loads. It starts on a silent backend (headless runs and
/// tests); the windowed game hands it a mixer with `SetBackend`. Main thread only.
///
/// Bad calls (an empty clip, a volume out of range, a one-shot on the music channel)
/// are logged as warnings and corrected or skipped; nothing here throws.
class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The audio of `engine`, added on first use.
  static AudioSystem& Of(Engine& engine = Engine::Current());

  /// Replaces the backend (the system owns it). The new one is given the three
  /// volumes and, if a looping track plays, that track from its start.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend; }
  /// The backend when it is the silent one (headless, tests), else nullptr.
  SilentAudioBackend* Silent() const;

  /// Starts `clip` as the music at its own `volume` (0..1), looping unless told
  /// otherwise, replacing the current track (starting the same clip again restarts
  /// it). An empty clip is logged and the current track goes on.
  void PlayMusic(const AudioClip& clip, float volume = 1.0f, bool loop = true);
  void StopMusic();
  /// The track last started and not stopped (empty when none); it may have ended
  /// by itself if it does not loop, see `IsMusicPlaying`.
  const AudioClip& CurrentMusic() const { return music; }
  bool IsMusicPlaying() const { return backend->IsMusicPlaying(); }

  /// Plays `clip` once on `channel` (Effects or Interface) at its own `volume`
  /// (0..1). Nothing plays when the clip is empty (logged), when the channel is Music
  /// (logged: music goes through `PlayMusic`), or when the sound would be silent (its
  /// channel's volume or its own is 0): a one-shot started at zero volume could never
  /// be heard, so it does not take a mixing channel.
  void Play(const AudioClip& clip, AudioChannel channel, float volume = 1.0f);

  /// Sets a channel's global volume, clamped to 0..1 (NaN: 0, logged). Applies at
  /// once to what plays there: music switched to 0 keeps playing unheard.
  void SetVolume(AudioChannel channel, float volume);
  float Volume(AudioChannel channel) const { return volumes[Index(channel)]; }

  /// Holds the music and every sound where they are while the game is in the background
  /// (a minimised window, as a phone's app switch silences it), and lets them go on when it
  /// is back. Saying the same twice does nothing.
  void SetPaused(bool paused);
  bool Paused() const { return paused; }

 private:
  static std::size_t Index(AudioChannel channel) { return static_cast<std::size_t>(channel); }
  static float Checked(float volume, std::string_view what);

  std::unique_ptr<AudioBackend> backend;
  std::array<float, AUDIO_CHANNEL_COUNT> volumes{1.0f, 1.0f, 1.0f};
  AudioClip music;
  float musicVolume = 1.0f;
  bool musicLoops = true;
  bool paused = false;
};

}  // namespace engine
