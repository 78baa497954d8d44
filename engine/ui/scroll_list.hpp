#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class UiRect;

/// How a scrolling list arranges its entries: in rows of `columns` cells, left to
/// right and top down, in canvas units.
struct ListLayout {
  int columns = 1;
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  float paddingTop = 0.0f;
  float paddingBottom = 0.0f;
  float paddingLeft = 0.0f;
};

/// A scrolling list: its object's rectangle is the window, and `Content` (a child
/// rectangle holding the entries) slides behind it, within its bounds: never past its
/// top or bottom edge (or left and right when it scrolls sideways). A finger that goes
/// down on the list and moves more than a few pixels drags the content and is no click
/// for the buttons under it. The window also clips: entries outside it take no presses.
///
/// With a `ListLayout`, the list places the active children of its content in cells
/// every frame and makes the content a top-anchored strip as wide as the list and as
/// tall as its rows.
class ScrollList final : public Component {
 public:
  UiRect* Content() const { return content.Get(); }
  /// The content must be a child of the list's object; anything else is refused with
  /// an error in the log.
  void SetContent(UiRect* newContent);

  bool ScrollsVertically() const { return vertical; }
  bool ScrollsHorizontally() const { return horizontal; }
  void SetScrollDirections(bool vertically, bool horizontally);

  /// 1 with the content's top at the window's top, 0 with its bottom at the window's
  /// bottom; 1 when everything fits.
  float VerticalPosition() const;
  void SetVerticalPosition(float position);
  /// 0 with the content's left edge at the window's, 1 with its right edge at the window's.
  float HorizontalPosition() const;
  void SetHorizontalPosition(float position);
  void ScrollToTop();
  /// Moves the content as a finger moving by `delta` (the list's local units) drags it,
  /// along the directions the list scrolls in, stopping at the content's edges.
  void ScrollBy(glm::vec2 delta);
  /// How far the content reaches past the window (0 where it fits), in local units.
  glm::vec2 Overflow() const;

  const std::optional<ListLayout>& Layout() const { return layout; }
  void SetLayout(std::optional<ListLayout> newLayout) { layout = newLayout; }
  /// Places the content's entries now (the interface also does it every frame).
  void ApplyLayout();

 private:
  struct Bounds {
    glm::vec2 viewMin, viewMax, contentMin, contentMax;
  };
  bool Measure(Bounds& out) const;
  void Shift(glm::vec2 by);

  Ref<UiRect> content;
  std::optional<ListLayout> layout;
  bool vertical = true;
  bool horizontal = false;
};

}  // namespace engine
