#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "ui/framework/ui_click.hpp"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

// Small building blocks shared by the meta-game screens' templates.

/// A child of `parent` hanging from its centre at `position`, `size` large.
engine::SceneObject& PlacedChild(engine::SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size);
/// A centred label of `size` points in `color`, placed as `PlacedChild`.
engine::Text& PlacedLabel(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 position,
                          glm::vec2 size, float fontSize, const engine::Color& color, bool bold = true);
/// A rounded box in `color` that takes no presses, placed as `PlacedChild`.
engine::Image& PlacedBox(UiKit& kit, engine::SceneObject& parent, std::string name, glm::vec2 position,
                         glm::vec2 size, const engine::Color& color);

/// Every click of `button` (after the interface click) calls `action` on `target`,
/// while the target lives.
template <class T, class F>
void OnPress(engine::Button& button, T& target, F action) {
  const engine::Ref<T> ref(target);
  UiClick::Listen(button, [ref, action] {
    if (T* found = ref.Get()) action(*found);
  });
}
