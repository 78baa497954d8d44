/*
 * Turns the fraction of the current swing into a lift, 1 when raised and 0 at the strike, and
 * pitches the hub by it.
 */
#include "content/hammer_swing.hpp"

#include <algorithm>
#include <cmath>

void HammerSwing::Frame() {
  const engine::Animator* swing = animator.Get();
  engine::SceneObject* center = hub.Get();
  if (!swing || !center) return;
  const float t = swing->Progress() - std::floor(swing->Progress());
  // Down fast and accelerating, up slowly.
  float lift = 0.0f;
  if (t < impact) {
    // With impact 0.5 and t 0.25, down is 0.5 and lift 0.75, so a raised angle of -80 gives -60
    // degrees.
    const float down = t / std::max(impact, 1e-3f);
    lift = 1.0f - down * down;
  } else {
    lift = (t - impact) / std::max(1.0f - impact, 1e-3f);
  }
  center->GetTransform().SetLocalAngles({raised * lift, 0.0f, 0.0f});
}
