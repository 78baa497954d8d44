/*
 * Holds the screen size and the safe area together: a new size resets the safe area to the whole
 * screen, so a custom area has to be set after the size.
 */
#include "engine/render/screen.hpp"

#include "engine/core/log.hpp"

#include <algorithm>
#include <string>

namespace engine {

Screen& Screen::Of(Engine& engine) {
  return engine.FindOrAddSubsystem<Screen>();
}

void Screen::SetSize(int newWidth, int newHeight) {
  if (newWidth < 1 || newHeight < 1) {
    Log::Error("Screen::SetSize: refused " + std::to_string(newWidth) + " x " + std::to_string(newHeight) +
               " pixels; both sides must be at least 1");
    return;
  }
  width = newWidth;
  height = newHeight;
  safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(const Rect& area) {
  const glm::vec2 min = glm::max(area.Min(), glm::vec2(0.0f));
  // On a 1080 x 1920 screen, an area at (0, -50) sized 1080 x 1900 is cut to y from 0 to 1850.
  const glm::vec2 max = glm::min(area.Max(), Size());
  // Written as a negated test so that NaN sides are refused too, as are areas that only touch an
  // edge.
  if (!(max.x > min.x && max.y > min.y)) {
    Log::Error("Screen::SetSafeArea: refused the area at (" + std::to_string(area.x) + ", " + std::to_string(area.y) +
               ") sized " + std::to_string(area.width) + " x " + std::to_string(area.height) +
               ": it does not overlap the " + std::to_string(width) + " x " + std::to_string(height) + " screen");
    return;
  }
  safeArea = Rect::FromMinMax(min, max);
}

}  // namespace engine
