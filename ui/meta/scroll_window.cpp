/*
 * Compares the screen rectangle of each direct child of the list's content with the list's own and
 * switches the visuals under that child to match.
 */
#include "ui/meta/scroll_window.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/visual.hpp"

#include <vector>

void ScrollWindow::ShowOnlyInside(engine::ScrollList& list) {
  const engine::UiRect* window = list.Object().Find<engine::UiRect>();
  const engine::UiRect* content = list.Content();
  if (!window || !content) return;
  const engine::Rect view = window->ScreenRect();
  constexpr float SLACK = 2.0f;  // pixels of rounding
  std::vector<engine::Visual*> visuals;
  const engine::SceneObject& holder = content->Object();
  for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
    engine::SceneObject* entry = holder.Child(i);
    const engine::UiRect* rect = entry ? entry->Find<engine::UiRect>() : nullptr;
    if (!rect) continue;
    const engine::Rect box = rect->ScreenRect();
    // Only the vertical extent counts. With a window from 100 to 500, an entry starting at 99
    // still passes, one starting at 97 does not.
    const bool inside = box.y >= view.y - SLACK && box.y + box.height <= view.y + view.height + SLACK;
    visuals.clear();
    entry->FindAllInTree<engine::Visual>(visuals, true);
    // Every visual found follows its entry, so one disabled elsewhere is enabled again while the
    // entry is inside.
    for (engine::Visual* visual : visuals)
      if (visual->IsEnabled() != inside) visual->SetEnabled(inside);
  }
}
