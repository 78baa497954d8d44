#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
}  // namespace engine

namespace content {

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
