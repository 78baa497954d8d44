/*
 * Ties a visual to the rectangle of its object, added on creation if missing and later used to
 * test whether presses hit.
 */
#include "engine/ui/visual.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

UiRect& Visual::GetRectTransform() const { return UiRect::On(Object()); }

bool Visual::BlocksScreenPoint(glm::vec2 screen) const {
  return takesPresses && TakesPart() && GetRectTransform().ContainsScreenPoint(screen);
}

void Visual::Created() { UiRect::On(Object()); }

}  // namespace engine
