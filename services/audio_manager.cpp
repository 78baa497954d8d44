/*
 * Applies the player's sound switches as volumes and passes clips to the engine's audio system.
 * The start step sets both volumes and begins the home track at most once per engine, guarded by a
 * flag kept in an engine subsystem. A later change of music, like the button click, takes its clip
 * from the manager in the scene, while the volume and play calls go straight to the audio system
 * and need no manager.
 */
#include "services/audio_manager.hpp"

#include "profile/setting_data.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/subsystem.hpp"

namespace {

// Whether the audio was set up in this run. It lives with the engine, not with the
// manager, so a manager made again (after a scene load) leaves the music alone.
struct AudioStartState final : engine::Subsystem {
  bool initialized = false;

  // Looks for the state before adding it, so a later manager finds the flag already set instead of
  // a new one that reads false.
  static AudioStartState& Of(engine::Engine& engine) {
    if (auto* state = engine.FindSubsystem<AudioStartState>()) return *state;
    return engine.AddSubsystem<AudioStartState>();
  }
};

float OnOff(bool enabled) { return enabled ? 1.0f : 0.0f; }

}  // namespace

void AudioManager::Started() {
  AudioStartState& state = AudioStartState::Of(GetEngine());
  if (state.initialized) return;
  state.initialized = true;
  // The volumes go first so that a muted player never hears the first moment of the track.
  const SoundSwitches switches = ReadSoundSwitches();
  SetMusicVolume(switches.musicEnable);
  SetSoundVolume(switches.soundEnable);
  engine::AudioSystem::Of(GetEngine()).PlayMusic(homeMusic, MUSIC_VOLUME, true);
}

void AudioManager::ChangeMusic(bool isHome) {
  AudioManager* manager = I();
  if (!manager) {
    engine::Log::Warning("AudioManager: no audio manager in the scene; the music is not changed");
    return;
  }
  const engine::AudioClip* clip = &manager->homeMusic;
  if (!isHome) {
    if (!manager->IsEventMatch)
      engine::Log::Warning("AudioManager: nothing tells whether this is an Event match; the in-match music plays");
    // Calling an empty std::function throws std::bad_function_call, so the test has to come before
    // the call. Unset counts as false and selects `ingameMusic`.
    const bool event = manager->IsEventMatch && manager->IsEventMatch();
    clip = event ? &manager->eventMusic : &manager->ingameMusic;
  }
  engine::AudioSystem::Of().PlayMusic(*clip, MUSIC_VOLUME, true);
}

void AudioManager::SetMusicVolume(bool enabled) {
  engine::AudioSystem::Of().SetVolume(engine::AudioChannel::Music, OnOff(enabled));
}

void AudioManager::SetSoundVolume(bool enabled) {
  engine::AudioSystem& audio = engine::AudioSystem::Of();
  audio.SetVolume(engine::AudioChannel::Effects, OnOff(enabled));
  // Clicks play on the interface channel, so muting only the effects would leave them audible.
  audio.SetVolume(engine::AudioChannel::Interface, OnOff(enabled));
}

void AudioManager::PlaySound(const engine::AudioClip& clip) {
  engine::AudioSystem::Of().Play(clip, engine::AudioChannel::Effects);
}

void AudioManager::PlayUISound(const engine::AudioClip& clip) {
  engine::AudioSystem::Of().Play(clip, engine::AudioChannel::Interface);
}

void AudioManager::PlayClick() {
  AudioManager* manager = I();
  if (!manager) {
    engine::Log::Warning("AudioManager: no audio manager in the scene; the click is not played");
    return;
  }
  PlayUISound(manager->buttonClick);
}

SoundSwitches AudioManager::ReadSoundSwitches() {
  // Filled by position in the order music, sound, vibration. The three are bools, so a swapped
  // pair would still compile.
  return {SettingData::MusicEnable(), SettingData::SoundEnable(), SettingData::VibrationEnable()};
}
