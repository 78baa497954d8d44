/*
 * Splits text into coloured runs in one pass from left to right. A stack holds the colours of the
 * open tags, and its top colours each piece cut off at a tag. Text that does not read as a tag
 * stays in the pending piece.
 */
#include "engine/ui/text_markup.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view OPEN = "<color=";
constexpr std::string_view CLOSE = "</color>";

// The prefix must be in lower case, as only the text is lowered, and `at` must not lie past the
// end, or the unsigned subtraction wraps.
bool StartsWithIgnoreCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  return true;
}

struct OpenTag {
  Color color;
  std::size_t length;  // of the whole tag
};

// An opening tag at `at`, or nullopt when what is there is not one.
std::optional<OpenTag> ReadOpenTag(std::string_view text, std::size_t at) {
  if (!StartsWithIgnoreCase(text, at, OPEN)) return std::nullopt;
  const std::size_t valueStart = at + OPEN.size();
  const std::size_t end = text.find('>', valueStart);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(valueStart, end - valueStart);
  // A lone quote is both first and last, so the size check keeps it from being stripped as a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  const std::optional<Color> color = ParseColor(value);
  if (!color) return std::nullopt;
  // For a tag at 0 with the value red, the closing bracket is at 10, giving a length of 11.
  return OpenTag{*color, end + 1 - at};
}

void Append(std::vector<TextRun>& runs, std::string_view piece, const Color& color) {
  if (piece.empty()) return;
  if (!runs.empty() && runs.back().color == color)
    runs.back().text.append(piece);
  else
    runs.push_back({std::string(piece), color});
}

}  // namespace

std::vector<TextRun> ParseColorMarkup(std::string_view text, const Color& base) {
  std::vector<TextRun> runs;
  std::vector<Color> open;  // the innermost last
  std::size_t pieceStart = 0;
  std::size_t at = 0;
  auto current = [&] { return open.empty() ? base : open.back(); };
  while ((at = text.find('<', at)) != std::string_view::npos) {
    if (auto tag = ReadOpenTag(text, at)) {
      // The text before the tag takes the colour in force before the push.
      Append(runs, text.substr(pieceStart, at - pieceStart), current());
      open.push_back(tag->color);
      at += tag->length;
      pieceStart = at;
    } else if (!open.empty() && StartsWithIgnoreCase(text, at, CLOSE)) {
      Append(runs, text.substr(pieceStart, at - pieceStart), current());
      open.pop_back();
      at += CLOSE.size();
      pieceStart = at;
    } else {
      // Only the search moves on; pieceStart stays, so the bracket is kept as text.
      ++at;  // a plain "<"
    }
  }
  Append(runs, text.substr(pieceStart), current());
  return runs;
}

std::string StripColorMarkup(std::string_view text) {
  std::string plain;
  // The runs are joined whatever their colour, so the base passed here does not affect the result.
  for (const TextRun& run : ParseColorMarkup(text, WHITE)) plain += run.text;
  return plain;
}

}  // namespace engine
