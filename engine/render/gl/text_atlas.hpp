#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

class FontLibrary;

/// Glyphs rendered once through SDL2_ttf and kept in single-channel atlas pages on the
/// GPU, per font and pixel size, so a frame's labels draw from a few textures. Pages of
/// 1024 × 1024 are added as they fill. Main thread, with the GL context current.
class TextAtlas {
 public:
  static constexpr int PAGE_SIZE = 1024;

  struct Glyph {
    int page = -1;         ///< -1: nothing to draw (a space, a missing glyph)
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 size{0.0f};    ///< pixels
    glm::vec2 offset{0.0f};  ///< from the pen and the line's top, pixels, y down
    float advance = 0.0f;
  };
  struct Face {
    _TTF_Font* font = nullptr;
    float lineSkip = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs;
  };

  explicit TextAtlas(FontLibrary& fonts) : fonts(fonts) {}
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  /// The face of a font at a pixel size; nullptr when the font cannot be opened.
  Face* GetFace(std::string_view font, int pixelSize);
  /// The glyph of a code point, rendered into a page on first use.
  const Glyph& GetGlyph(Face& face, char32_t codePoint);
  /// Extra pen movement between two glyphs, pixels.
  static float Kerning(Face& face, char32_t previous, char32_t next);
  unsigned PageTexture(int page) const { return pages[static_cast<std::size_t>(page)].texture; }

 private:
  struct Page {
    unsigned texture = 0;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
  };
  bool Place(int width, int height, int& page, int& x, int& y);

  FontLibrary& fonts;
  std::map<std::pair<std::string, int>, Face, std::less<>> faces;
  std::vector<Page> pages;
};

/// Reads the next code point of UTF-8 text at `at` and moves past it; a broken byte
/// reads as U+FFFD and moves one byte on.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace engine
