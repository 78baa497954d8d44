/*
 * Keeps and moves the particles of each effect between frames and writes them out as instances. A
 * frame runs in a fixed order: Collect marks the effects that take part and where they are,
 * Simulate lets out, moves and removes particles and clears the marks, and AppendInstances reads
 * what is left. An effect that still exists but was not collected loses its particles at once.
 */
#include "engine/render/gl/particle_pass.hpp"

#include "engine/core/random.hpp"
#include "engine/render/particle_effect.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// A linear search by effect. The reference is good only until the next new effect, which may move
// the vector's elements.
ParticlePass::State& ParticlePass::Find(ParticleEffect& effect) {
  for (State& s : states)
    if (s.effect.Get() == &effect) return s;
  State& made = states.emplace_back();
  made.effect = Ref<ParticleEffect>(effect);
  made.particles.reserve(static_cast<std::size_t>(std::max(1, effect.GetSettings().particleLimit)));
  return made;
}

void ParticlePass::Collect(ParticleEffect& effect, const glm::vec3& position) {
  State& s = Find(effect);
  s.position = position;
  s.seen = true;
}

void ParticlePass::Emit(State& state, const ParticleEffect& effect, Random& random) {
  const ParticleEffect::Settings& set = effect.GetSettings();
  if (static_cast<int>(state.particles.size()) >= set.particleLimit) return;
  // Mostly upward, all round: a burst that reads as a pop on a floor seen from above.
  const float yaw = random.Range(0.0f, 6.2831853f);
  const float up = random.Range(0.2f, 1.0f);
  // Keeps `dir` at unit length: up = 0.6 gives flat = 0.8.
  const float flat = std::sqrt(1.0f - up * up);
  const glm::vec3 dir(std::cos(yaw) * flat, up, std::sin(yaw) * flat);
  const float speed = set.particleSpeed * random.Range(0.6f, 1.0f);
  state.particles.push_back({state.position, dir * speed, 0.0f, set.particleLifetime * random.Range(0.7f, 1.0f)});
}

void ParticlePass::Simulate(float gameSeconds, float realSeconds) {
  for (State& s : states) {
    ParticleEffect* effect = s.effect.Get();
    const bool live = effect && s.seen;
    // Particles whose effect is gone live out on game time with the last colour and size copied
    // below.
    float dt = gameSeconds;
    if (effect) {
      const ParticleEffect::Settings& set = effect->GetSettings();
      dt = set.useRealTime ? realSeconds : gameSeconds;
      s.color = set.particleColor;
      s.size = set.particleSize;
      if (live && effect->IsPlaying()) {
        const float t = effect->Time();
        if (t < s.lastTime) s.lastCycle = -1;  // played again from the start
        s.lastTime = t;
        const float active = t - set.delay;
        // One burst per cycle: with a delay of 0.5 and a duration of 2, time 3 gives active = 2.5
        // and cycle 1. During the delay it is -1, which lets nothing out.
        const int cycle = active < 0.0f ? -1 : static_cast<int>(active / std::max(set.duration, 1e-3f));
        if (cycle != s.lastCycle && cycle >= 0) {
          s.lastCycle = cycle;
          for (int i = 0; i < set.burst; ++i) Emit(s, *effect, random);
        }
        if (effect->IsEmitting() && active >= 0.0f) {
          s.carry += set.particlesPerSecond * dt;
          // At 30 a second and dt = 0.05 the carry grows by 1.5: one particle goes out and 0.5
          // waits. At the particle limit the debt is still paid off, so it cannot pile up.
          for (; s.carry >= 1.0f; s.carry -= 1.0f) Emit(s, *effect, random);
        }
      } else {
        // Not playing: stopped (every particle gone at once) or ended by itself (they
        // have lived out already).
        s.lastTime = -1.0f;
        s.lastCycle = -1;
        s.carry = 0.0f;
        s.particles.clear();
      }
    }
    for (Particle& p : s.particles) {
      p.age += dt;
      p.position += p.velocity * dt;
      // Drag: dt = 0.1 keeps 85% of the speed. The floor at zero stops a long frame from reversing
      // the motion.
      p.velocity *= std::max(0.0f, 1.0f - 1.5f * dt);
    }
    std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.life; });
    s.seen = false;
  }
  std::erase_if(states, [](const State& s) { return !s.effect && s.particles.empty(); });
}

void ParticlePass::AppendInstances(std::vector<InstanceData>& out, const glm::vec3& right, const glm::vec3& up) const {
  const glm::vec3 facing = glm::cross(right, up);
  for (const State& s : states)
    for (const Particle& p : s.particles) {
      // Falls from 1 to 0 over the life. At 0.25 the disc has 51% of its size and half its alpha;
      // the alpha stays full until half the life is over.
      const float left = 1.0f - p.age / std::max(p.life, 1e-3f);
      const float size = s.size * (0.35f + 0.65f * left);
      InstanceData d;
      d.model = glm::mat4(glm::vec4(right * size, 0.0f), glm::vec4(up * size, 0.0f), glm::vec4(facing, 0.0f),
                          glm::vec4(p.position, 1.0f));
      d.tint = glm::vec4(glm::vec3(s.color), s.color.a * std::min(1.0f, left * 2.0f));
      out.push_back(d);
    }
}

std::size_t ParticlePass::LiveParticles() const {
  std::size_t n = 0;
  for (const State& s : states) n += s.particles.size();
  return n;
}

}  // namespace engine
