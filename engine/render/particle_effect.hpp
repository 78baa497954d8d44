#pragma once

#include "engine/core/component.hpp"
#include "engine/render/color.hpp"

#include <functional>

namespace engine {

/// A particle effect (sparks, a trail, a burst of coins) as data for the renderer: how
/// long it emits, how its particles look, and whether it is playing. The effect keeps
/// its own time on the game clock (or the real clock), so a one-shot effect ends by
/// itself once it has stopped emitting and its last particles have lived out.
///
/// Effects nest: playing or stopping an effect does the same to the effects on the
/// objects below it unless told otherwise.
class ParticleEffect final : public Component {
 public:
  /// What the effect does to its object when a one-shot has ended by itself.
  enum class EndAction { None, Deactivate, Destroy };

  struct Settings {
    float duration = 1.0f;           ///< seconds of emission in one cycle
    bool looping = false;            ///< emit cycle after cycle until stopped
    float delay = 0.0f;              ///< seconds before emission starts
    float particleLifetime = 1.0f;   ///< seconds each particle lives
    float particlesPerSecond = 10.0f;
    int burst = 0;                   ///< particles let out at once when a cycle starts
    int particleLimit = 100;         ///< most particles alive at once
    float particleSize = 1.0f;       ///< world units
    float particleSpeed = 1.0f;      ///< world units per second
    Color particleColor = WHITE;
    bool playWhenEnabled = true;     ///< start playing each time the object becomes active
    bool useRealTime = false;      ///< keep time on the real clock (plays while the game is frozen)
    EndAction endAction = EndAction::None;
  };

  ParticleEffect() = default;
  explicit ParticleEffect(const Settings& settings) : settings(settings) {}

  const Settings& GetSettings() const { return settings; }
  Settings& EditSettings() { return settings; }

  /// Starts from the beginning (also when already playing).
  void Play(bool withChildren = true);
  /// Stops at once: no more emission and every particle gone.
  void Stop(bool withChildren = true);
  /// Stops emitting; the live particles play out and then the effect ends.
  void StopEmitting(bool withChildren = true);

  /// True from `Play` until the effect has ended (by itself or by `Stop`).
  bool IsPlaying() const { return playing; }
  bool IsEmitting() const;
  /// Seconds since `Play` on the effect's clock.
  float Time() const { return time; }

  /// Called once each time a playing effect ends by itself (not on `Stop`).
  std::function<void()> onEnded;

 protected:
  void Enabled() override;
  void Disabled() override;
  void Frame() override;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& action);
  void PlaySelf();
  void StopSelf();
  void StopEmittingSelf();
  void End();

  Settings settings;
  float time = 0.0f;
  float emissionEnd = -1.0f;  // time at which emission stopped; below 0 while emitting
  bool playing = false;
};

}  // namespace engine
