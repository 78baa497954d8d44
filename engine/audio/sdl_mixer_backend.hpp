#pragma once

#include "engine/audio/audio_backend.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

/// Sound through SDL2_mixer on the default audio device (SDL_AUDIODRIVER picks another,
/// e.g. "disk" for tests). Music is the mixer's music stream, each track easing in over
/// `MUSIC_FADE_IN_MS`; effects and interface sounds go to two groups of mixing channels
/// (the interface's reserved, so effects never take them), and a group's volume is set on
/// each of its channels. Clips are
/// loaded once, by id: generated PCM through an in-memory WAV (converted to the device
/// format and copied), files from their path.
class SdlMixerBackend final : public AudioBackend {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int INTERFACE_CHANNELS = 4;
  static constexpr int EFFECT_CHANNELS = 20;
  static constexpr int MUSIC_FADE_IN_MS = 250;

  /// Opens the device. Throws std::runtime_error with SDL's message when it cannot.
  SdlMixerBackend();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void PlaySound(const AudioClip& clip, AudioChannel channel, float volume) override;
  void SetChannelVolume(AudioChannel channel, float volume) override;
  void SetPaused(bool paused) override;

  /// A mono or stereo 16-bit WAV file image of a clip's samples.
  static std::vector<std::uint8_t> WavImage(const AudioClip& clip);

 private:
  struct Track {
    std::vector<std::uint8_t> bytes;  // must outlive the music read from it
    _Mix_Music* music = nullptr;
  };
  Mix_Chunk* Chunk(const AudioClip& clip);
  void ApplyMusicVolume();
  void ApplyGroupVolume(AudioChannel channel);

  std::map<std::uint64_t, Mix_Chunk*> chunks;
  std::map<std::uint64_t, Track> tracks;
  std::array<float, AUDIO_CHANNEL_COUNT> volumes{1.0f, 1.0f, 1.0f};
  std::array<float, INTERFACE_CHANNELS + EFFECT_CHANNELS> ownVolume{};  // each channel's sound's own level
  float trackVolume = 1.0f;
  bool opened = false;
};

}  // namespace engine
