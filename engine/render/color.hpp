#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A colour: red, green, blue and opacity, each in [0, 1], opacity not premultiplied.
using Color = glm::vec4;

inline const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline const Color CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

/// Reads a colour written as "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in
/// either case) or as a common colour name ("red", "white", "yellow", ..., case-insensitive).
/// Anything else gives nullopt; nothing is logged, the caller decides what a bad colour means.
std::optional<Color> ParseColor(std::string_view text);

/// "#RRGGBBAA" in upper-case hex, each channel clamped to [0, 1] and rounded.
std::string ColorToHex(const Color& color);

}  // namespace engine
