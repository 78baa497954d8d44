/*
 * Turns clips into SDL_mixer objects and plays them on the audio device. One-shots become chunks
 * and music becomes a track, kept in maps by clip id until the destructor frees them. The mixer
 * takes one loudness per channel, so a sound's own level and its group's volume are stored apart
 * and multiplied again when either changes. The constructor opens the device before anything can
 * load, and the destructor closes it only after everything loaded is freed.
 */
#include "engine/audio/sdl_mixer_backend.hpp"

#include "engine/core/log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

constexpr int INTERFACE_GROUP = 1;
constexpr int EFFECT_GROUP = 2;
constexpr int TOTAL_CHANNELS = SdlMixerBackend::INTERFACE_CHANNELS + SdlMixerBackend::EFFECT_CHANNELS;

// Maps 0..1 to the mixer's whole steps 0..128, so 0.5 becomes 64.
int Level(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Writes the low byte first whatever the machine's own order, as WAV requires: 0x01020304 goes out
// as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> SdlMixerBackend::WavImage(const AudioClip& clip) {
  const auto& samples = clip.Samples();
  const auto channels = static_cast<std::uint16_t>(clip.Channels());
  const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  // Counts what follows this field: the other 36 header bytes and the samples. 1000 mono samples
  // take 2000 bytes, so 2036 is written.
  Put32(out, 36 + dataBytes);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes a second, then bytes a frame: for stereo at 44100 that is 176400 and 4.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, dataBytes);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

SdlMixerBackend::SdlMixerBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw std::runtime_error(std::string("sound: SDL audio does not start: ") + SDL_GetError());
  if (Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
    // The message is copied before the shutdown below can replace it. The destructor does not run
    // when a constructor throws, so the subsystem is released here.
    const std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error("sound: the audio device does not open: " + why);
  }
  opened = true;
  Mix_AllocateChannels(TOTAL_CHANNELS);
  // The interface's channels come first and are reserved: effects picking a free
  // channel never take them, so a click is heard in the middle of a busy match.
  Mix_ReserveChannels(INTERFACE_CHANNELS);
  // Both ends are included: 0..3 for the interface and 4..23 for effects, the same split
  // ApplyGroupVolume walks.
  Mix_GroupChannels(0, INTERFACE_CHANNELS - 1, INTERFACE_GROUP);
  Mix_GroupChannels(INTERFACE_CHANNELS, TOTAL_CHANNELS - 1, EFFECT_GROUP);
  ApplyGroupVolume(AudioChannel::Effects);
  ApplyGroupVolume(AudioChannel::Interface);
}

SdlMixerBackend::~SdlMixerBackend() {
  if (!opened) return;
  // Playback stops before the objects it reads are freed, and they are freed while the mixer is
  // still open. `chunks` may hold null for clips that failed to load, which Mix_FreeChunk ignores.
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [id, track] : tracks) Mix_FreeMusic(track.music);
  for (auto& [id, chunk] : chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::Chunk(const AudioClip& clip) {
  if (auto found = chunks.find(clip.Id()); found != chunks.end()) return found->second;
  Mix_Chunk* chunk = nullptr;
  if (clip.HasSamples()) {
    const std::vector<std::uint8_t> wav = WavImage(clip);
    // `wav` may go after this call since the mixer keeps its own converted copy; the 1 makes it
    // close the reader.
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  } else {
    chunk = Mix_LoadWAV(clip.File().string().c_str());
  }
  if (!chunk)
    Log::Warning("sound: clip '" + clip.Name() + "'" + (clip.HasSamples() ? "" : " (" + clip.File().string() + ")") +
                 " does not load: " + Mix_GetError());
  chunks[clip.Id()] = chunk;  // a clip that failed is not tried again every time
  return chunk;
}

void SdlMixerBackend::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  StopMusic();
  // Makes an empty entry on first use. The entry is erased if loading fails, so music, unlike a
  // chunk, is tried again on the next call.
  Track& track = tracks[clip.Id()];
  if (!track.music) {
    if (clip.HasSamples()) {
      // Music is read from memory while it plays, so the bytes live in the map entry beside it and
      // not in a local.
      track.bytes = WavImage(clip);
      track.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(track.bytes.data(), static_cast<int>(track.bytes.size())), 1);
    } else {
      track.music = Mix_LoadMUS(clip.File().string().c_str());
    }
    if (!track.music) {
      Log::Warning("sound: music '" + clip.Name() + "' does not load: " + Mix_GetError());
      tracks.erase(clip.Id());
      return;
    }
  }
  trackVolume = volume;
  ApplyMusicVolume();
  // A short fade-in, so a new track eases in instead of starting on a full chord.
  if (Mix_FadeInMusic(track.music, loop ? -1 : 1, MUSIC_FADE_IN_MS) != 0)
    Log::Warning("sound: music '" + clip.Name() + "' does not play: " + Mix_GetError());
}

void SdlMixerBackend::StopMusic() { Mix_HaltMusic(); }
bool SdlMixerBackend::IsMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void SdlMixerBackend::PlaySound(const AudioClip& clip, AudioChannel channel, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  const int group = channel == AudioChannel::Interface ? INTERFACE_GROUP : EFFECT_GROUP;
  int picked = Mix_GroupAvailable(group);
  if (picked < 0) picked = Mix_GroupOldest(group);  // all busy: the oldest sound makes way
  if (picked < 0) return;
  // Kept so that a later change of the group's volume can rescale this sound: own 0.5 under a
  // group at 0.5 gives level 32.
  ownVolume[static_cast<std::size_t>(picked)] = volume;
  Mix_Volume(picked, Level(volume * volumes[static_cast<std::size_t>(channel)]));
  if (Mix_PlayChannel(picked, chunk, 0) < 0)
    Log::Warning("sound: clip '" + clip.Name() + "' does not play: " + Mix_GetError());
}

void SdlMixerBackend::ApplyMusicVolume() {
  Mix_VolumeMusic(Level(trackVolume * volumes[static_cast<std::size_t>(AudioChannel::Music)]));
}

void SdlMixerBackend::ApplyGroupVolume(AudioChannel channel) {
  const bool ui = channel == AudioChannel::Interface;
  const int first = ui ? 0 : INTERFACE_CHANNELS;
  const int last = ui ? INTERFACE_CHANNELS : TOTAL_CHANNELS;
  for (int c = first; c < last; ++c)
    Mix_Volume(c, Level(ownVolume[static_cast<std::size_t>(c)] * volumes[static_cast<std::size_t>(channel)]));
}

void SdlMixerBackend::SetPaused(bool paused) {
  if (paused) {
    Mix_PauseMusic();
    Mix_Pause(-1);
  } else {
    Mix_ResumeMusic();
    Mix_Resume(-1);
  }
}

void SdlMixerBackend::SetChannelVolume(AudioChannel channel, float volume) {
  volumes[static_cast<std::size_t>(channel)] = volume;
  if (channel == AudioChannel::Music) ApplyMusicVolume();
  else ApplyGroupVolume(channel);
}

}  // namespace engine
