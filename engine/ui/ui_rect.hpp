#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/rect.hpp"

#include <glm/glm.hpp>

#include <array>

namespace engine {

class Canvas;
class SceneObject;

/// The rectangle of an interface element, laid out against its parent's rectangle.
///
/// The anchors (`AnchorMin`, `AnchorMax`, fractions of the parent's rectangle) give the
/// part of the parent the element hangs from; equal anchors hang it from one point,
/// different ones stretch it with the parent. The size is the anchors' span plus
/// `SizeOffset`. `Pivot` (a fraction of the element's own rectangle) is the point that
/// sits at `AnchoredPosition` from the anchors' reference point, and the point the
/// element turns and scales about. All of it in canvas units.
///
/// The element's local position, rotation and scale are its object's `Transform`: the
/// anchored position is kept in step with the transform's local x and y, both ways, so
/// moving the transform (a tween of local Y, `SetPosition` to a screen point, a change
/// of parent) moves the anchored position, and a parent that changes size carries the
/// element with its anchors. The transform's local z is left alone. The interface
/// brings every rectangle up to date at the start of each frame; the queries here bring
/// their own up to date first.
///
/// Later siblings are drawn over earlier ones.
class UiRect final : public Component {
 public:
  /// The rectangle of `object`, added when it has none.
  static UiRect& On(SceneObject& object);

  glm::vec2 AnchorMin() const { return anchorMin; }
  glm::vec2 AnchorMax() const { return anchorMax; }
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 Pivot() const { return pivot; }
  void SetPivot(glm::vec2 value);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 value);
  glm::vec2 SizeOffset() const { return sizeOffset; }
  void SetSizeOffset(glm::vec2 value);

  /// Width and height in canvas units (before the transform's own scale).
  glm::vec2 Size() const;
  /// Sets `SizeOffset` so that the size becomes `size` with the current anchors.
  void SetSize(glm::vec2 size);
  /// The rectangle in its own local space: the pivot is at (0, 0).
  Rect LocalRect() const;

  /// The four corners on the screen in pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec2, 4> ScreenCorners() const;
  /// The screen-aligned box around the corners, in pixels.
  Rect ScreenRect() const;
  /// The same box in canvas units, measured from the canvas's bottom-left corner.
  /// Without a canvas above, the same as `ScreenRect`.
  Rect CanvasRect() const;
  /// True when the point (pixels) lies on the rectangle as shown, turned and scaled.
  bool ContainsScreenPoint(glm::vec2 screen) const;
  /// A screen point (pixels) in this rectangle's local space, and back.
  glm::vec2 ScreenToLocal(glm::vec2 screen) const;
  glm::vec2 LocalToScreen(glm::vec2 local) const;

  /// The canvas this element is on (on its object or above), or nullptr.
  Canvas* GetCanvas() const;
  /// Moves the element after its siblings, so it shows over them.
  void BringToFront();

  /// Brings this rectangle and those above it up to date with their transforms and parents.
  void SyncLayout() const;

 private:
  friend class Canvas;
  friend class UiSystem;
  glm::vec2 ParentSize() const;
  glm::vec2 ParentPivot() const;
  glm::vec2 Reference() const;
  void Sync() const;

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeOffset{100.0f};
  Ref<Canvas> driver;  // the canvas on this object places it over the screen

  // Layout kept in step with the transform (see Sync).
  mutable glm::vec2 anchored{0.0f};
  mutable glm::vec2 lastWritten{0.0f};
  mutable glm::vec2 lastReference{0.0f};
  mutable HandleId lastParent;
  mutable bool synced = false;
};

}  // namespace engine
