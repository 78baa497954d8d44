/*
 * Keeps the sound state (the current track with its level and looping, the channel volumes, the
 * pause flag) and passes requests on to the backend it holds. Volumes are brought into 0..1 and
 * empty clips are turned away before the backend sees them. Since the state is kept here,
 * SetBackend can give a new backend the same volumes, looping track and pause.
 */
#include "engine/audio/audio_system.hpp"

#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/log.hpp"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : backend(std::make_unique<SilentAudioBackend>(engine.GetClock())) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Engine& engine) {
  return engine.FindOrAddSubsystem<AudioSystem>(engine);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> replacement) {
  if (!replacement) {
    Log::Warning("AudioSystem: no backend given; the current one stays");
    return;
  }
  // Asked before StopMusic, which would make the answer false. A track that plays once is not
  // carried over, though `music` still names it.
  const bool handOver = music && musicLoops && backend->IsMusicPlaying();
  backend->StopMusic();
  backend = std::move(replacement);
  for (AudioChannel channel : {AudioChannel::Music, AudioChannel::Effects, AudioChannel::Interface})
    backend->SetChannelVolume(channel, Volume(channel));
  // The volumes are set by now, so the track does not start at the wrong loudness; the pause comes
  // last so that it also holds this track.
  if (handOver) backend->PlayMusic(music, musicVolume, true);
  if (paused) backend->SetPaused(true);
}

void AudioSystem::SetPaused(bool on) {
  if (paused == on) return;
  paused = on;
  backend->SetPaused(on);
}

SilentAudioBackend* AudioSystem::Silent() const { return dynamic_cast<SilentAudioBackend*>(backend.get()); }

void AudioSystem::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  if (!clip) {
    Log::Warning("AudioSystem: no music clip given; the current track goes on");
    return;
  }
  music = clip;
  musicVolume = Checked(volume, "music track");
  musicLoops = loop;
  backend->PlayMusic(music, musicVolume, loop);
}

void AudioSystem::StopMusic() {
  music = AudioClip();
  backend->StopMusic();
}

void AudioSystem::Play(const AudioClip& clip, AudioChannel channel, float volume) {
  if (channel == AudioChannel::Music) {
    Log::Warning("AudioSystem: '" + clip.Name() +
                 "' asked to play once on the music channel; music goes through PlayMusic");
    return;
  }
  if (!clip) {
    // Built only when it is written: a sound left unassigned is asked for on every take.
    if (Log::IsEnabled()) Log::Warning("AudioSystem: no clip given for the " + std::string(ChannelName(channel)) + " channel");
    return;
  }
  const float own = Checked(volume, "sound");
  if (own <= 0.0f || Volume(channel) <= 0.0f) return;
  backend->PlaySound(clip, channel, own);
}

void AudioSystem::SetVolume(AudioChannel channel, float volume) {
  volumes[Index(channel)] = Checked(volume, ChannelName(channel));
  backend->SetChannelVolume(channel, Volume(channel));
}

float AudioSystem::Checked(float volume, std::string_view what) {
  // NaN is tested first because it fails both range comparisons and would pass as valid. Of the
  // other values, 1.4 becomes 1 and -0.2 becomes 0, each with a warning.
  if (std::isnan(volume)) {
    Log::Warning("AudioSystem: the " + std::string(what) + " volume is not a number; 0 is used");
    return 0.0f;
  }
  if (volume < 0.0f || volume > 1.0f) {
    const float clamped = volume < 0.0f ? 0.0f : 1.0f;
    Log::Warning(fmt::format("AudioSystem: the {} volume {} is outside 0..1; {} is used", what, volume, clamped));
    return clamped;
  }
  return volume;
}

}  // namespace engine
