/*
 * Scrolls a content rectangle inside the list's own rectangle and can lay its entries out as a
 * grid. Measure brings window and content into the same space, and Overflow is the content's
 * excess size. The position setters and ScrollBy compute a target from these and hand Shift the
 * difference. ApplyLayout sets the content's height from its entries, so it also affects how far
 * there is to scroll.
 */
#include "engine/ui/scroll_list.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_rect.hpp"

#include <algorithm>

namespace engine {

void ScrollList::SetContent(UiRect* newContent) {
  // Measure reads the content's local position as a point in the list's space, which holds for a
  // direct child; nullptr passes and clears the content.
  if (newContent && newContent->Object().Parent() != &Object()) {
    Log::Error("scroll list '" + Name() + "': its content '" + newContent->Name() +
               "' must be a child of the list; content left unchanged");
    return;
  }
  content = newContent;
}

// Limits ScrollBy; the position setters ignore these flags.
void ScrollList::SetScrollDirections(bool vertically, bool horizontally) {
  vertical = vertically;
  horizontal = horizontally;
}

// The window and the content in the list's local space.
bool ScrollList::Measure(Bounds& out) const {
  const UiRect* c = content.Get();
  if (!c) return false;
  const Rect view = UiRect::On(Object()).LocalRect();
  const Rect inner = c->LocalRect();
  c->SyncLayout();
  const glm::vec2 at(c->GetTransform().LocalPosition());
  const glm::vec2 scale(c->GetTransform().LocalScale());
  out.viewMin = view.Min();
  out.viewMax = view.Max();
  // A negative scale swaps the corners, hence the min and max.
  out.contentMin = at + glm::min(inner.Min() * scale, inner.Max() * scale);
  out.contentMax = at + glm::max(inner.Min() * scale, inner.Max() * scale);
  return true;
}

glm::vec2 ScrollList::Overflow() const {
  Bounds b;
  if (!Measure(b)) return glm::vec2(0.0f);
  return glm::max((b.contentMax - b.contentMin) - (b.viewMax - b.viewMin), glm::vec2(0.0f));
}

// Needs a content: callers get here after Measure returned true.
void ScrollList::Shift(glm::vec2 by) {
  if (by == glm::vec2(0.0f)) return;
  UiRect& c = *content;
  c.SetAnchoredPosition(c.AnchoredPosition() + by);
}

float ScrollList::VerticalPosition() const {
  Bounds b;
  const float overflow = Overflow().y;
  if (!Measure(b) || overflow <= 0.0f) return 1.0f;
  return std::clamp(1.0f - (b.contentMax.y - b.viewMax.y) / overflow, 0.0f, 1.0f);
}

void ScrollList::SetVerticalPosition(float position) {
  Bounds b;
  if (!Measure(b)) return;
  // With an overflow of 400, position 0.25 wants 300 above the window; if 100 is there already,
  // the content moves up 200.
  const float wanted = (1.0f - std::clamp(position, 0.0f, 1.0f)) * Overflow().y;  // content top above window top
  Shift({0.0f, wanted - (b.contentMax.y - b.viewMax.y)});
}

float ScrollList::HorizontalPosition() const {
  Bounds b;
  const float overflow = Overflow().x;
  if (!Measure(b) || overflow <= 0.0f) return 0.0f;
  return std::clamp((b.viewMin.x - b.contentMin.x) / overflow, 0.0f, 1.0f);
}

void ScrollList::SetHorizontalPosition(float position) {
  Bounds b;
  if (!Measure(b)) return;
  const float wanted = std::clamp(position, 0.0f, 1.0f) * Overflow().x;  // content left of window left
  Shift({-(wanted - (b.viewMin.x - b.contentMin.x)), 0.0f});
}

void ScrollList::ScrollToTop() {
  SetVerticalPosition(1.0f);
  SetHorizontalPosition(0.0f);
}

void ScrollList::ScrollBy(glm::vec2 delta) {
  Bounds b;
  if (!Measure(b)) return;
  const glm::vec2 overflow = Overflow();
  glm::vec2 shift(0.0f);
  if (vertical) {
    const float above = b.contentMax.y - b.viewMax.y;
    // Clamps the target rather than the step: 350 above, a delta of 100 and an overflow of 400
    // shift by 50.
    shift.y = std::clamp(above + delta.y, 0.0f, overflow.y) - above;
  }
  if (horizontal) {
    const float left = b.viewMin.x - b.contentMin.x;
    shift.x = -(std::clamp(left - delta.x, 0.0f, overflow.x) - left);
  }
  Shift(shift);
}

void ScrollList::ApplyLayout() {
  UiRect* c = content.Get();
  if (!layout || !c) return;
  const ListLayout& l = *layout;
  const int columns = std::max(l.columns, 1);
  if (c->AnchorMin() != glm::vec2(0.0f, 1.0f) || c->AnchorMax() != glm::vec2(1.0f, 1.0f))
    c->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // With the pivot on the top edge, added height grows downwards.
  if (c->Pivot() != glm::vec2(0.5f, 1.0f)) c->SetPivot({0.5f, 1.0f});
  int placed = 0;
  for (Transform* child : c->GetTransform().Children()) {
    SceneObject& entry = child->Object();
    // Skipped entries take no cell, so later ones close up.
    if (!entry.IsOn() || entry.IsDestroying()) continue;
    UiRect& cell = UiRect::On(entry);
    const int column = placed % columns;
    const int row = placed / columns;
    ++placed;
    if (cell.AnchorMin() != glm::vec2(0.0f, 1.0f) || cell.AnchorMax() != glm::vec2(0.0f, 1.0f))
      cell.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    cell.SetSizeOffset(l.cellSize);
    const glm::vec2 pivot = cell.Pivot();
    // y is negative because cells hang from the top edge. With padding 20, cells of 100, spacing
    // 10 and pivot 0.5, column 2 lands at 20 + 220 + 50 = 290.
    const glm::vec2 at(l.paddingLeft + static_cast<float>(column) * (l.cellSize.x + l.spacing.x) + l.cellSize.x * pivot.x,
                       -(l.paddingTop + static_cast<float>(row) * (l.cellSize.y + l.spacing.y) +
                         l.cellSize.y * (1.0f - pivot.y)));
    if (cell.AnchoredPosition() != at) cell.SetAnchoredPosition(at);
  }
  // Rounds up: 7 entries in 3 columns need 3 rows, and no entries need 0, leaving the padding as
  // height.
  const int rows = (placed + columns - 1) / columns;
  const float height = l.paddingTop + l.paddingBottom + static_cast<float>(rows) * l.cellSize.y +
                       static_cast<float>(std::max(rows - 1, 0)) * l.spacing.y;
  c->SetSizeOffset({0.0f, height});
}

}  // namespace engine
