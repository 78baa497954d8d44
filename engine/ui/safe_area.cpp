/*
 * Maps the safe area to anchor fractions of the screen, and returns early while neither has
 * changed.
 */
#include "engine/ui/safe_area.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void SafeArea::Apply() {
  const Screen& screen = Screen::Of(GetEngine());
  if (screen.SafeArea() == appliedArea && screen.Size() == appliedScreen) return;
  appliedArea = screen.SafeArea();
  appliedScreen = screen.Size();
  RectTransform& rect = RectTransform::On(Object());
  // On a screen 1000 wide, an area from 50 to 950 gives anchors 0.05 and 0.95.
  rect.SetAnchors(appliedArea.Min() / appliedScreen, appliedArea.Max() / appliedScreen);
  rect.SetSizeDelta(glm::vec2(0.0f));
  rect.SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace engine
