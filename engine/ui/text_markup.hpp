#pragma once

#include "engine/render/color.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A stretch of label text in one colour.
struct TextRun {
  std::string text;
  Color color;
  bool operator==(const TextRun&) const = default;
};

/// Splits label text written with colour mark-up — "<color=#RRGGBB>…</color>", also
/// with a quoted value, "#RGB", "#RRGGBBAA" or a colour name — into runs of one
/// colour each, `base` outside any mark-up. Tags nest; a tag left open colours the
/// text to its end. A tag that is not well formed (a bad colour, no closing ">", a
/// "</color>" with nothing open) is shown as the text it is. Empty runs are dropped and
/// neighbours of the same colour are joined.
std::vector<TextRun> ParseColorMarkup(std::string_view text, const Color& base);

/// The text with its colour mark-up taken out: what the label shows.
std::string StripColorMarkup(std::string_view text);

}  // namespace engine
