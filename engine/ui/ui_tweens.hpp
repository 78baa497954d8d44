#pragma once

#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

namespace engine {

class Image;
class UiRect;
class Visual;

// Tweens of interface values that live on components rather than on the transform:
// the opacity of a picture or label, the fill of a bar or ring, the size of a panel.
// Made by the tween system of the element's engine, they chain like any tween
// (`.From(0.0f).Eased(Ease::OutCubic).RunOn(TweenClock::Real)`) and can go into
// sequences. Each is bound to the element's object, so it dies with it (no callbacks);
// an element removed from an object that lives on is skipped quietly, the tween then
// running out without touching anything. Durations in seconds (with `AtSpeed`, units
// per second); the start value is read when the tween starts.

/// Fades the visual's opacity (its colour's alpha) to `opacity`; the colour itself stays.
Tween FadeTo(Visual& visual, float opacity, float duration);
/// Takes the image's fill amount to `amount` (the image keeps it within [0, 1]).
Tween FillTo(Image& image, float amount, float duration);
/// Takes the rectangle's size (canvas units, `UiRect::Size`) to `size`,
/// whatever its anchors.
Tween SizeTo(UiRect& rect, glm::vec2 size, float duration);

}  // namespace engine
