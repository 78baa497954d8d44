#pragma once

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string>

namespace engine {

class FontLibrary;

/// What to paint: a line of text centred on a clear picture, optionally outlined.
struct PaintedText {
  std::string text;
  std::string font = "DejaVuSans-Bold";
  int width = 256;                     ///< picture size in pixels
  int height = 256;
  float fill = 0.8f;                   ///< widest share of the picture the text may take (0..1)
  int pixelSize = 160;                 ///< font size before fitting; smaller when the text is wide
  Color color = WHITE;
  Color outlineColor{0.1f, 0.1f, 0.12f, 0.9f};
  int outlinePixels = 8;               ///< 0: no outline
  /// Fit and centre the letters' own ink rather than the font's line (ascent to descent):
  /// digits, which have no descenders, then fill `fill` of the picture's height.
  bool fitInk = false;
};

/// Paints text into a new texture (RGBA, rows bottom first) on the CPU through SDL2_ttf,
/// for pictures made at start-up: the numbers on cubes, badges, icons with a glyph.
/// Works headless. When the font cannot be opened the picture stays clear (the library
/// has logged why). Throws std::invalid_argument when the size is not a valid texture size.
std::shared_ptr<Texture> PaintText(FontLibrary& fonts, const PaintedText& what, std::string textureName);

/// How a cube's number picture of `width` × `height` pixels prints `text`: bold white with
/// a dark outline, fitted. The ordinary print leaves room around it; `largePrint` fits the
/// digits' ink to nearly the whole picture, for players who need bigger numbers.
PaintedText NumberPicture(std::string text, int width, int height, bool largePrint);

}  // namespace engine
