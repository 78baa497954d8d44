/*
 * Stands in for sound output with a ring of play records and a separate copy of the current track.
 * Music starts and one-shots both pass through `Add`; stopping drops only the copy, so the history
 * stays. Whether a track still sounds is worked out from the clock on each query.
 */
#include "engine/audio/silent_audio_backend.hpp"

#include "engine/core/clock.hpp"

#include <algorithm>

namespace engine {

// At least one slot, because ring positions are taken modulo the ring size.
SilentAudioBackend::SilentAudioBackend(const Clock& realClock, std::size_t capacity)
    : clock(&realClock), ring(std::max<std::size_t>(capacity, 1)) {}

void SilentAudioBackend::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  PlayRecord record{clip, AudioChannel::Music, volume, volume * ChannelVolume(AudioChannel::Music),
                    clock->RealTime(), loop};
  music = record;
  Add(std::move(record));
}

void SilentAudioBackend::StopMusic() { music.reset(); }

bool SilentAudioBackend::IsMusicPlaying() const { return Music().has_value(); }

void SilentAudioBackend::PlaySound(const AudioClip& clip, AudioChannel channel, float volume) {
  Add({clip, channel, volume, volume * ChannelVolume(channel), clock->RealTime(), false});
}

void SilentAudioBackend::SetChannelVolume(AudioChannel channel, float volume) { volumes[Index(channel)] = volume; }

void SilentAudioBackend::Add(PlayRecord record) {
  ring[next] = std::move(record);
  next = (next + 1) % ring.size();
  ++total;
}

std::vector<PlayRecord> SilentAudioBackend::Records() const {
  const std::size_t kept = std::min(total, ring.size());
  std::vector<PlayRecord> out;
  out.reserve(kept);
  // Adding the size first keeps the unsigned subtraction from wrapping. With 4 slots and 6 plays,
  // `next` is 2 and `kept` 4, so the oldest is in slot 2; after 3 plays it is in slot 0.
  const std::size_t first = (next + ring.size() - kept) % ring.size();
  for (std::size_t i = 0; i < kept; ++i) out.push_back(ring[(first + i) % ring.size()]);
  return out;
}

std::size_t SilentAudioBackend::CountOf(std::string_view clipName, AudioChannel channel) const {
  const auto kept = Records();
  return static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), [&](const PlayRecord& r) {
    return r.channel == channel && r.Name() == clipName;
  }));
}

// The current track and the channel volumes are left as they are.
void SilentAudioBackend::Clear() {
  std::fill(ring.begin(), ring.end(), PlayRecord{});
  next = 0;
  total = 0;
}

std::optional<PlayRecord> SilentAudioBackend::Music() const {
  if (!music) return std::nullopt;
  const double length = music->clip.Length();
  // An ended track stays stored and is only hidden here. Without a length above 0 it counts as
  // playing until stopped.
  if (!music->loop && length > 0.0 && clock->RealTime() - music->time >= length) return std::nullopt;
  return music;
}

float SilentAudioBackend::AudibleMusicVolume() const {
  const auto track = Music();
  return track ? track->volume * ChannelVolume(AudioChannel::Music) : 0.0f;
}

}  // namespace engine
