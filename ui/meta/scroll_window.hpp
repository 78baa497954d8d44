#pragma once

namespace engine {
class ScrollList;
}

namespace ScrollWindow {

/// Shows only the entries (the children of `list`'s content) that lie wholly inside the
/// list's window and hides the pictures and labels of the others: the interface does not
/// cut pictures at a list's edge, so an entry scrolled past it would be drawn over the
/// popup's border and what lies beside the list. Call once a frame while the list shows.
void ShowOnlyInside(engine::ScrollList& list);

}  // namespace ScrollWindow
