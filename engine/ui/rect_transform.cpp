#include "engine/ui/rect_transform.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"

#include <algorithm>

namespace engine {
namespace {

// Which side of the line a→b the point p lies on (positive: left).
float Side(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

RectTransform* ParentRect(const SceneObject& object) {
  SceneObject* parent = object.Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

RectTransform& RectTransform::On(SceneObject& object) {
  if (RectTransform* found = object.GetComponent<RectTransform>()) return *found;
  return object.AddComponent<RectTransform>();
}

glm::vec2 RectTransform::ParentSize() const {
  const RectTransform* parent = ParentRect(Object());
  return parent ? parent->Size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::ParentPivot() const {
  const RectTransform* parent = ParentRect(Object());
  return parent ? parent->pivot : glm::vec2(0.0f);
}

// Where the anchors put the pivot when the anchored position is zero, in the parent's
// local space (whose origin is the parent's pivot).
glm::vec2 RectTransform::Reference() const {
  const glm::vec2 parentSize = ParentSize();
  const glm::vec2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
  return (anchorPoint - ParentPivot()) * parentSize;
}

// Keeps the anchored position and the transform's local x, y in step. What changed
// since the last time decides which way: a new parent keeps the local position the
// re-parenting left; a transform moved from outside keeps its move; otherwise the
// anchored position holds and a parent's new size moves the element with its anchors.
void RectTransform::Sync() const {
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

void RectTransform::SyncLayout() const {
  if (Canvas* canvas = driver.Get()) {
    canvas->Refresh();
    return;
  }
  if (const RectTransform* parent = ParentRect(Object())) parent->SyncLayout();
  Sync();
}

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, anchorMax); }

void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(anchorMin, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Sync();
  anchorMin = min;
  anchorMax = max;
  Sync();
}

void RectTransform::SetPivot(glm::vec2 value) {
  Sync();
  pivot = value;
  Sync();
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchored;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  Sync();
  anchored = value;
  Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 value) { sizeDelta = value; }

glm::vec2 RectTransform::Size() const {
  if (const Canvas* canvas = driver.Get()) return canvas->Size();
  return (anchorMax - anchorMin) * ParentSize() + sizeDelta;
}

void RectTransform::SetSize(glm::vec2 size) {
  if (driver) return;
  sizeDelta = size - (anchorMax - anchorMin) * ParentSize();
}

Rect RectTransform::LocalRect() const {
  const glm::vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  SyncLayout();
  const Rect r = LocalRect();
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  auto corner = [&](float x, float y) { return glm::vec2(toWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {corner(r.x, r.y), corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
          corner(r.x + r.width, r.y)};
}

Rect RectTransform::ScreenRect() const {
  const auto c = ScreenCorners();
  glm::vec2 min = c[0], max = c[0];
  for (const glm::vec2& p : c) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  return Rect::FromMinMax(min, max);
}

Rect RectTransform::CanvasRect() const {
  const Rect screen = ScreenRect();
  const Canvas* canvas = GetCanvas();
  if (!canvas) return screen;
  const float scale = canvas->ScaleFactor();
  return {screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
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

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
  SyncLayout();
  return glm::vec2(GetTransform().WorldToLocal() * glm::vec4(screen, 0.0f, 1.0f));
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
  SyncLayout();
  return glm::vec2(GetTransform().LocalToWorld() * glm::vec4(local, 0.0f, 1.0f));
}

Canvas* RectTransform::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

void RectTransform::BringToFront() { GetTransform().SetAsLastSibling(); }

}  // namespace engine
