/*
 * Turns the screen's safe area into anchor fractions, redone only when it or the screen size
 * changed.
 */
#include "engine/ui/safe_area.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

void SafeArea::Apply() {
  const Screen& screen = Screen::Of(GetEngine());
  if (screen.SafeArea() == appliedArea && screen.Size() == appliedScreen) return;
  appliedArea = screen.SafeArea();
  appliedScreen = screen.Size();
  UiRect& rect = UiRect::On(Object());
  // On a 2000-pixel-high screen, 100 to 1900 becomes anchors 0.05 and 0.95.
  rect.SetAnchors(appliedArea.Min() / appliedScreen, appliedArea.Max() / appliedScreen);
  rect.SetSizeOffset(glm::vec2(0.0f));
  rect.SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace engine
