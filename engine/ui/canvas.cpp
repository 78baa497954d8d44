/*
 * Turns the screen size into a scale factor and fits the canvas object to the screen with it.
 * Refresh writes the screen centre, no rotation and the scale to the transform, and runs on
 * creation and again on enabling. Enabling also registers the canvas with the UiSystem, and
 * disabling takes it out.
 */
#include "engine/ui/canvas.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

float Canvas::ScaleFactorFor(glm::vec2 screenSize, glm::vec2 reference, float matchFactor) {
  const float m = std::clamp(matchFactor, 0.0f, 1.0f);
  const float byWidth = std::log2(screenSize.x / reference.x);
  const float byHeight = std::log2(screenSize.y / reference.y);
  // Blending the logarithms blends the ratios geometrically: a 2160 x 1920 screen on a 1080 x 1920
  // reference gives 1 and 0, so a match of 0.5 scales by 2^0.5, about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * m);
}

void Canvas::SetReferenceResolution(glm::vec2 size) {
  // Written as a negated test so that a NaN side is refused too.
  if (!(size.x >= 1.0f && size.y >= 1.0f))
    throw std::invalid_argument("canvas '" + Name() + "': reference resolution " + std::to_string(size.x) + " x " +
                                std::to_string(size.y) + " must be at least 1 x 1");
  reference = size;
}

void Canvas::SetMatchFactor(float value) { match = std::clamp(value, 0.0f, 1.0f); }

float Canvas::ScaleFactor() const { return ScaleFactorFor(Screen::Of(GetEngine()).Size(), reference, match); }

glm::vec2 Canvas::Size() const { return Screen::Of(GetEngine()).Size() / ScaleFactor(); }

void Canvas::Refresh() {
  const glm::vec2 screen = Screen::Of(GetEngine()).Size();
  const float scale = ScaleFactor();
  Transform& t = GetTransform();
  const glm::vec3 centre(screen * 0.5f, 0.0f);
  if (t.Position() != centre) t.SetPosition(centre);
  if (t.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const Transform* parent = t.Parent();
  const glm::vec3 parentScale = parent ? parent->WorldScale() : glm::vec3(1.0f);
  // Divides out the parent's scale, so 3 under a parent of 2 is stored as 1.5; a zero parent scale
  // is skipped.
  const glm::vec3 local(parentScale.x != 0.0f ? scale / parentScale.x : scale,
                        parentScale.y != 0.0f ? scale / parentScale.y : scale,
                        parentScale.z != 0.0f ? scale / parentScale.z : scale);
  if (t.LocalScale() != local) t.SetLocalScale(local);
}

void Canvas::Created() {
  UiRect& rect = UiRect::On(Object());
  rect.driver = this;
  rect.pivot = glm::vec2(0.5f);  // children hang from the canvas's centre-based frame
  Refresh();
}

void Canvas::Enabled() {
  Refresh();
  UiSystem::Of(GetEngine()).AddCanvas(*this);
}

void Canvas::Disabled() {
  if (UiSystem* ui = GetEngine().FindSubsystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
