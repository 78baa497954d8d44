#pragma once

#include "engine/audio/audio_backend.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

class Clock;

/// One sound started on the silent backend.
struct PlayRecord {
  AudioClip clip;
  AudioChannel channel = AudioChannel::Effects;
  float volume = 0.0f;   ///< the sound's own volume
  float audible = 0.0f;  ///< how loud it was heard when it started: own volume × channel volume
  double time = 0.0;     ///< real time of the start, seconds
  bool loop = false;
  const std::string& Name() const { return clip.Name(); }
};

/// The backend of headless runs and tests: makes no sound and records what would
/// have played, on the engine's real clock. It keeps the latest `capacity` records
/// in a ring made up front, so a long headless match does not grow memory or
/// allocate per sound.
class SilentAudioBackend final : public AudioBackend {
 public:
  static constexpr std::size_t DEFAULT_CAPACITY = 512;

  /// `clock` must outlive the backend (the engine's does).
  explicit SilentAudioBackend(const Clock& clock, std::size_t capacity = DEFAULT_CAPACITY);

  void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void PlaySound(const AudioClip& clip, AudioChannel channel, float volume) override;
  void SetChannelVolume(AudioChannel channel, float volume) override;
  void SetPaused(bool on) override { paused = on; }
  bool Paused() const { return paused; }

  /// The kept records, oldest first (music starts and sounds alike).
  std::vector<PlayRecord> Records() const;
  /// Every start since the last `Clear`, including those the ring no longer holds.
  std::size_t TotalPlays() const { return total; }
  /// Records of `clipName` on `channel` among the kept ones.
  std::size_t CountOf(std::string_view clipName, AudioChannel channel) const;
  void Clear();

  float ChannelVolume(AudioChannel channel) const { return volumes[Index(channel)]; }
  /// The track that sounds now, if any (a track that does not loop ends after its length).
  std::optional<PlayRecord> Music() const;
  /// The current track's volume × the music volume; 0 with no track.
  float AudibleMusicVolume() const;

 private:
  static std::size_t Index(AudioChannel channel) { return static_cast<std::size_t>(channel); }
  void Add(PlayRecord record);

  const Clock* clock;
  std::vector<PlayRecord> ring;
  std::size_t next = 0;  // where the next record goes
  std::size_t total = 0;
  std::array<float, AUDIO_CHANNEL_COUNT> volumes{1.0f, 1.0f, 1.0f};
  std::optional<PlayRecord> music;
  bool paused = false;
};

}  // namespace engine
