#include "engine/ui/ui_rect.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"

#include <algorithm>

namespace engine {
namespace {

// Which side of the line a→b the point p lies on (positive: left).
float Side(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

UiRect* ParentRect(const SceneObject& object) {
  SceneObject* parent = object.Parent();
  return parent ? parent->Find<UiRect>() : nullptr;
}

}  // namespace

UiRect& UiRect::On(SceneObject& object) {
  if (UiRect* found = object.Find<UiRect>()) return *found;
  return object.Add<UiRect>();
}

glm::vec2 UiRect::ParentSize() const {
  const UiRect* parent = ParentRect(Object());
  return parent ? parent->Size() : glm::vec2(0.0f);
}

glm::vec2 UiRect::ParentPivot() const {
  const UiRect* parent = ParentRect(Object());
  return parent ? parent->pivot : glm::vec2(0.0f);
}

// Where the anchors put the pivot when the anchored position is zero, in the parent's
// local space (whose origin is the parent's pivot).
glm::vec2 UiRect::Reference() const {
  const glm::vec2 parentSize = ParentSize();
  const glm::vec2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
  return (anchorPoint - ParentPivot()) * parentSize;
}

// Keeps the anchored position and the transform's local x, y in step. What changed
// since the last time decides which way: a new parent keeps the local position the
// re-parenting left; a transform moved from outside keeps its move; otherwise the
// anchored position holds and a parent's new size moves the element with its anchors.
void UiRect::Sync() const {
  if (driver) return;  // the canvas places itself
  Transform& t = GetTransform();
  const SceneObject* parent = Object().Parent();
  const HandleId parentId = parent ? parent->Handle() : HandleId{};
  const glm::vec2 reference = Reference();
  const glm::vec2 local(t.LocalPosition());
  if (synced) {
    if (!(parentId == lastParent))
      anchored = local - reference;
    else if (local != lastWritten)
      anchored = local - lastReference;
  }
  const glm::vec2 wanted = reference + anchored;
  if (wanted != local) t.SetLocalPosition({wanted, t.LocalPosition().z});
  lastWritten = wanted;
  lastReference = reference;
  lastParent = parentId;
  synced = true;
}

void UiRect::SyncLayout() const {
  if (Canvas* canvas = driver.Get()) {
    canvas->Refresh();
    return;
  }
  if (const UiRect* parent = ParentRect(Object())) parent->SyncLayout();
  Sync();
}

void UiRect::SetAnchorMin(glm::vec2 value) { SetAnchors(value, anchorMax); }

void UiRect::SetAnchorMax(glm::vec2 value) { SetAnchors(anchorMin, value); }

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Sync();
  anchorMin = min;
  anchorMax = max;
  Sync();
}

void UiRect::SetPivot(glm::vec2 value) {
  Sync();
  pivot = value;
  Sync();
}

glm::vec2 UiRect::AnchoredPosition() const {
  Sync();
  return anchored;
}

void UiRect::SetAnchoredPosition(glm::vec2 value) {
  Sync();
  anchored = value;
  Sync();
}

void UiRect::SetSizeOffset(glm::vec2 value) { sizeOffset = value; }

glm::vec2 UiRect::Size() const {
  if (const Canvas* canvas = driver.Get()) return canvas->Size();
  return (anchorMax - anchorMin) * ParentSize() + sizeOffset;
}

void UiRect::SetSize(glm::vec2 size) {
  if (driver) return;
  sizeOffset = size - (anchorMax - anchorMin) * ParentSize();
}

Rect UiRect::LocalRect() const {
  const glm::vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<glm::vec2, 4> UiRect::ScreenCorners() const {
  SyncLayout();
  const Rect r = LocalRect();
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  auto corner = [&](float x, float y) { return glm::vec2(toWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {corner(r.x, r.y), corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
          corner(r.x + r.width, r.y)};
}

Rect UiRect::ScreenRect() const {
  const auto c = ScreenCorners();
  glm::vec2 min = c[0], max = c[0];
  for (const glm::vec2& p : c) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  return Rect::FromMinMax(min, max);
}

Rect UiRect::CanvasRect() const {
  const Rect screen = ScreenRect();
  const Canvas* canvas = GetCanvas();
  if (!canvas) return screen;
  const float scale = canvas->ScaleFactor();
  return {screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale};
}

bool UiRect::ContainsScreenPoint(glm::vec2 screen) const {
  const auto c = ScreenCorners();
  // The corners go round the rectangle one way or the other (a mirrored scale flips
  // them); the point is inside when it is on the same side of all four edges.
  float sides[4];
  for (int i = 0; i < 4; ++i) sides[i] = Side(c[i], c[(i + 1) % 4], screen);
  const bool allLeft = std::all_of(std::begin(sides), std::end(sides), [](float s) { return s >= 0.0f; });
  const bool allRight = std::all_of(std::begin(sides), std::end(sides), [](float s) { return s <= 0.0f; });
  const float area = Side(c[0], c[1], c[2]);
  return area != 0.0f && (allLeft || allRight);
}

glm::vec2 UiRect::ScreenToLocal(glm::vec2 screen) const {
  SyncLayout();
  return glm::vec2(GetTransform().WorldToLocal() * glm::vec4(screen, 0.0f, 1.0f));
}

glm::vec2 UiRect::LocalToScreen(glm::vec2 local) const {
  SyncLayout();
  return glm::vec2(GetTransform().LocalToWorld() * glm::vec4(local, 0.0f, 1.0f));
}

Canvas* UiRect::GetCanvas() const { return Object().FindUpward<Canvas>(); }

void UiRect::BringToFront() { GetTransform().MoveLast(); }

}  // namespace engine
