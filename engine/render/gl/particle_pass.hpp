#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/random.hpp"
#include "engine/render/gl/instance_data.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class ParticleEffect;

/// The particles of the playing effects: the renderer keeps them (an effect is data
/// only), lets them out at the effect's rate and bursts from where the effect is drawn,
/// moves and fades them on the effect's clock, and turns them into camera-facing discs.
/// Spread comes from the pass's own random stream, so it never changes play.
class ParticlePass {
 public:
  /// An effect that takes part this frame, at its drawn world position.
  void Collect(ParticleEffect& effect, const glm::vec3& position);
  /// Moves every kept effect's particles on; forgets effects not collected this frame
  /// once their particles are gone. The spread draws from the pass's own stream: only a
  /// window draws particles, so a draw from a stream the game reads would make a windowed
  /// run and its headless replay part ways.
  void Simulate(float gameSeconds, float realSeconds);
  /// One instance per live particle, facing the camera.
  void AppendInstances(std::vector<InstanceData>& out, const glm::vec3& cameraRight, const glm::vec3& cameraUp) const;
  std::size_t LiveParticles() const;

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float life;
  };
  struct State {
    Ref<ParticleEffect> effect;
    std::vector<Particle> particles;
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float carry = 0.0f;   // particles owed by the rate, not yet let out
    float lastTime = -1.0f;
    int lastCycle = -1;
    bool seen = false;
  };
  State& Find(ParticleEffect& effect);
  static void Emit(State& state, const ParticleEffect& effect, Random& random);

  std::vector<State> states;
  Random random{0x9A27C1E5u};
};

}  // namespace engine
