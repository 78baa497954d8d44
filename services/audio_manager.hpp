#pragma once

#include "engine/audio/audio_clip.hpp"
#include "framework/singleton.hpp"

#include <functional>

/// The player's three sound switches (each on unless the player switched it off).
struct SoundSwitches {
  bool musicEnable = true;
  bool soundEnable = true;
  bool vibrationEnable = true;
};

/// The one place that starts the music, plays the game's sounds and applies the
/// player's music and sound switches, over the engine's audio (three global volumes:
/// music, effects, interface). A scene manager: its clips are assigned when the
/// scene is built. Everything is static except the start step, so callers need no
/// instance; calls that need the clips do nothing (logged) while no manager exists.
///
/// Music always starts at `MUSIC_VOLUME`, looping, and plays on across scene loads;
/// whether it is heard is the global music volume, so a player who switched music
/// off still has the home track running, silent, and hears it the moment the switch
/// goes back on. Sound off silences effects and interface sounds together.
class AudioManager : public Quilnar::Singleton<AudioManager> {
 public:
  static constexpr float MUSIC_VOLUME = 1.0f;

  // Clips, assigned in the scene.
  engine::AudioClip homeMusic;         ///< at start and on every return to the home screen
  engine::AudioClip ingameMusic;       ///< Hunting and Survival matches
  engine::AudioClip eventMusic;        ///< Event matches
  engine::AudioClip endGame;           ///< interface: the end-of-match reward panel is in
  engine::AudioClip collectBooster;    ///< the player's train picks up an item other than coins
  engine::AudioClip collectCoin;       ///< the player's train picks up a coin box
  engine::AudioClip collectCube;       ///< a cube joins the player's train
  engine::AudioClip levelUp;           ///< a merge on the player's train completes
  engine::AudioClip trainPushBack;     ///< the player's train is pushed back
  engine::AudioClip die;               ///< the player's train dies
  engine::AudioClip buttonClick;       ///< interface: button presses
  engine::AudioClip rewardCoin;        ///< coins granted with the coin effect
  engine::AudioClip collectEventItem;  ///< the player's train collects an event item

  /// Whether the current match is an Event match (the match controller's mode);
  /// wired when the scene is built. Unset, every match plays `ingameMusic` (logged).
  std::function<bool()> IsEventMatch;

  /// Home music when `isHome`; otherwise the event music in an Event match, else the
  /// in-match music. Replaces the track that plays.
  static void ChangeMusic(bool isHome);
  /// The global music volume becomes 1 when enabled, else 0.
  static void SetMusicVolume(bool enabled);
  /// The global effects and interface volumes both become 1 when enabled, else 0.
  static void SetSoundVolume(bool enabled);
  /// Plays `clip` once on the effects channel (an empty clip is logged and skipped).
  static void PlaySound(const engine::AudioClip& clip);
  /// Plays `clip` once on the interface channel.
  static void PlayUISound(const engine::AudioClip& clip);
  /// Plays `buttonClick` on the interface channel.
  static void PlayClick();

  /// The player's music, sound and vibration switches (`SettingData`).
  static SoundSwitches ReadSoundSwitches();

 protected:
  /// Once per run (a manager made again after a scene load changes nothing): applies
  /// the music and sound switches to the global volumes and starts `homeMusic`.
  void Started() override;
};
