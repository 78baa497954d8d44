/*
 * Runs a particle effect's clock through three states: emitting, playing out its last particles
 * once emissionEnd is set, and ended. Frame advances the time and makes the timed changes, while
 * the public calls set the state directly, on this effect alone or on all those below its object.
 * End is reached only from Frame, so stopping at once runs neither the callback nor the end
 * action.
 */
#include "engine/render/particle_effect.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

template <class F>
void Walk(SceneObject& object, F& action) {
  // The actions passed in here only set fields, so the component and child lists stay unchanged
  // during the walk.
  for (const auto& component : object.Components())
    if (auto* effect = dynamic_cast<ParticleEffect*>(component.get()); effect && !effect->IsDestroying()) action(*effect);
  for (Transform* child : object.GetTransform().Children()) Walk(child->Object(), action);
}

}  // namespace

template <class F>
void ParticleEffect::ForEach(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  // The walk starts at this effect's own object, so it also reaches other effects on that same
  // object.
  Walk(Object(), action);
}

void ParticleEffect::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& e) { e.PlaySelf(); });
}

void ParticleEffect::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& e) { e.StopSelf(); });
}

void ParticleEffect::StopEmitting(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& e) { e.StopEmittingSelf(); });
}

bool ParticleEffect::IsEmitting() const { return playing && emissionEnd < 0.0f; }

void ParticleEffect::PlaySelf() {
  playing = true;
  time = 0.0f;
  emissionEnd = -1.0f;
}

void ParticleEffect::StopSelf() {
  playing = false;
  emissionEnd = -1.0f;
}

void ParticleEffect::StopEmittingSelf() {
  // A repeated call keeps the first end time, so it cannot prolong the effect.
  if (playing && emissionEnd < 0.0f) emissionEnd = time;
}

void ParticleEffect::Enabled() {
  if (settings.playWhenEnabled) PlaySelf();  // each nested effect starts itself
}

void ParticleEffect::Disabled() { StopSelf(); }

void ParticleEffect::Frame() {
  if (!playing) return;
  const Clock& clock = GetEngine().GetClock();
  time += settings.useRealTime ? clock.UnscaledTickSeconds() : clock.TickSeconds();
  const float emissionLength = settings.delay + std::max(settings.duration, 0.0f);
  // With delay 0.5, duration 1 and lifetime 1, emission ends at 1.5 and the effect at 2.5. Storing
  // the planned 1.5 rather than the current time keeps a long frame from adding to the particles'
  // life.
  if (!settings.looping && emissionEnd < 0.0f && time >= emissionLength) emissionEnd = emissionLength;
  if (emissionEnd >= 0.0f && time >= emissionEnd + std::max(settings.particleLifetime, 0.0f)) End();
}

void ParticleEffect::End() {
  // Cleared before the callback, so a Play made inside it is not undone here.
  playing = false;
  if (onEnded) {
    try {
      onEnded();
    } catch (const std::exception& e) {
      Log::Exception(e, "particle effect '" + Name() + "' end callback");
    }
  }
  if (IsDestroying()) return;
  switch (settings.endAction) {
    case EndAction::None:
      break;
    case EndAction::Deactivate:
      Object().SetOn(false);
      break;
    case EndAction::Destroy:
      GetScene().Destroy(Object());
      break;
  }
}

}  // namespace engine
