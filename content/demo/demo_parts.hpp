#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <glm/glm.hpp>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace content {

/// Carries its object round a circle in physics steps, as a body would move, so the
/// renderer's drawing between steps shows.
class DemoOrbit final : public engine::Component {
 public:
  DemoOrbit(glm::vec3 centre, float radius, float degreesPerSecond)
      : centre(centre), radius(radius), speed(degreesPerSecond) {}

 protected:
  void Created() override;
  void PhysicsStep() override;

 private:
  void Place();
  glm::vec3 centre;
  float radius;
  float speed;
  float angle = 0.0f;
};

/// Shows a marker under the primary finger while it is down (where the game's floating
/// joystick will appear), and sweeps the cooldown ring and bar of the panel.
class DemoPointer final : public engine::Component {
 public:
  DemoPointer(engine::Image& marker, engine::Image& ring, engine::Image& bar)
      : marker(marker), ring(ring), bar(bar) {}

 protected:
  void Frame() override;

 private:
  engine::Ref<engine::Image> marker;
  engine::Ref<engine::Image> ring;
  engine::Ref<engine::Image> bar;
};

}  // namespace content
