#include "engine/ui/ui_tweens.hpp"

#include "engine/core/handle.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/visual.hpp"

namespace engine {
namespace {

// The element is held by a Ref and looked up at every step: the tween is bound to the
// object, but a component can be destroyed on its own while the object lives on. The
// getter and setter hold the Ref alone (`Read` and `Write` are captureless), so a fade
// takes no heap storage; a gone element is read as a default value the setter ignores.
template <class Element, class Value, class Read, class Write>
Tween Animate(Element& element, Value end, float duration, Read, Write) {
  const Ref<Element> held(element);
  return TweenSystem::Of(element.GetEngine())
      .template ToWith<Value>(
          [held] {
            const Element* e = held.Get();
            return e ? Read{}(*e) : Value{};
          },
          [held](Value v) {
            if (Element* e = held.Get()) Write{}(*e, v);
          },
          end, duration)
      .BindTo(element.Object());
}

}  // namespace

Tween FadeTo(Visual& visual, float opacity, float duration) {
  return Animate(
      visual, opacity, duration, [](const Visual& v) { return v.Opacity(); },
      [](Visual& v, float alpha) { v.SetOpacity(alpha); });
}

Tween FillTo(Image& image, float amount, float duration) {
  return Animate(
      image, amount, duration, [](const Image& i) { return i.FillAmount(); },
      [](Image& i, float value) { i.SetFillAmount(value); });
}

Tween SizeTo(UiRect& rect, glm::vec2 size, float duration) {
  return Animate(
      rect, size, duration, [](const UiRect& r) { return r.Size(); },
      [](UiRect& r, glm::vec2 value) { r.SetSize(value); });
}

}  // namespace engine
