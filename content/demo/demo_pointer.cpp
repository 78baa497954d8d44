/*
 * Each frame moves the marker to the primary finger, or hides it, and drives the two fills from
 * real time, skipping an image whose handle no longer resolves.
 */
#include "content/demo/demo_pointer.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/image.hpp"

#include <cmath>

namespace content {

void DemoPointer::Frame() {
  const engine::InputSystem& input = engine::InputSystem::Of(GetEngine());
  if (engine::Image* m = marker.Get()) {
    const bool held = input.PrimaryHeld() || input.PrimaryDown();
    m->Object().SetOn(held);
    if (held) m->GetTransform().SetPosition(glm::vec3(input.PrimaryPosition(), 0.0f));
  }
  const auto t = static_cast<float>(GetEngine().GetClock().RealTime());
  // The bracket runs 0 to 1, so the ring swings between 0.15 and 0.95.
  if (engine::Image* r = ring.Get()) r->SetFillAmount(0.15f + 0.8f * (0.5f + 0.5f * std::sin(t * 1.3f)));
  if (engine::Image* b = bar.Get()) b->SetFillAmount(0.25f + 0.7f * (0.5f + 0.5f * std::sin(t * 0.9f + 1.0f)));
}

}  // namespace content
