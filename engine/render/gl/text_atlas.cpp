/*
 * Turns UTF-8 text into code points, and code points into coverage rectangles packed on shared GL
 * textures. A caller takes a face from `GetFace` and passes it to `GetGlyph`, which renders, crops
 * and uploads a glyph the first time and then answers from the face's own map. `Place` finds the
 * room, filling the last page shelf by shelf. Nothing is evicted, so page numbers and the returned
 * pointers and references hold for the atlas's lifetime.
 */
#include "engine/render/gl/text_atlas.hpp"

#include "engine/text/font_library.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  // `at` must lie inside the text. ASCII, a stray continuation byte and a sequence cut off by the
  // end all leave here, one byte on, so a caller's loop always advances.
  if (extra <= 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return extra == 0 ? lead : 0xFFFD;
  }
  // The mask keeps the lead byte's payload: E2 82 AC has two extra bytes, so E2 & 0F = 2, then 82
  // and AC add six bits each and give U+20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return cp;
}

TextAtlas::~TextAtlas() {
  for (Page& p : pages) glDeleteTextures(1, &p.texture);
}

TextAtlas::Face* TextAtlas::GetFace(std::string_view font, int pixelSize) {
  auto key = std::make_pair(std::string(font), pixelSize);
  // A font that failed to open stays in the map with a null `font`, so it is not asked for again
  // on every label.
  if (auto found = faces.find(key); found != faces.end()) return found->second.font ? &found->second : nullptr;
  Face& face = faces[key];
  face.font = fonts.Get(font, pixelSize);
  if (!face.font) return nullptr;
  face.lineSkip = static_cast<float>(TTF_FontLineSkip(face.font));
  return &face;
}

float TextAtlas::Kerning(Face& face, char32_t previous, char32_t next) {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, previous, next));
}

bool TextAtlas::Place(int width, int height, int& page, int& x, int& y) {
  if (width + 2 > PAGE_SIZE || height + 2 > PAGE_SIZE) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!pages.empty()) {
      Page& p = pages.back();
      // Shelves only move down and earlier pages are not revisited; space left at the end of a
      // shelf stays empty.
      if (p.shelfX + width + 1 > PAGE_SIZE) {  // next shelf
        p.shelfY += p.shelfHeight + 1;
        p.shelfX = 0;
        p.shelfHeight = 0;
      }
      if (p.shelfY + height + 1 <= PAGE_SIZE) {
        page = static_cast<int>(pages.size()) - 1;
        // One empty texel is kept around each glyph, so linear filtering cannot pick up a
        // neighbour. On a fresh page a 10 × 12 glyph lands at (1, 1), covers columns 1 to 10, and
        // the next one starts at 12.
        x = p.shelfX + 1;
        y = p.shelfY + 1;
        p.shelfX += width + 1;
        p.shelfHeight = std::max(p.shelfHeight, height + 1);
        return true;
      }
    }
    Page fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    // Cleared to zero because the gaps between glyphs are sampled at their edges.
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(PAGE_SIZE) * PAGE_SIZE, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, PAGE_SIZE, PAGE_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages.push_back(fresh);
  }
  return false;
}

const TextAtlas::Glyph& TextAtlas::GetGlyph(Face& face, char32_t cp) {
  if (auto found = face.glyphs.find(cp); found != face.glyphs.end()) return found->second;
  // The entry exists before rendering starts, so each early return below leaves a remembered glyph
  // with page -1 that still has its advance.
  Glyph& glyph = face.glyphs[cp];
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face.font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0)
    glyph.advance = static_cast<float>(advance);
  if (cp == U' ' || cp == U'\n') return glyph;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rendered(
      TTF_RenderGlyph32_Blended(face.font, cp, SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
  if (!rendered) return glyph;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return glyph;
  // Crop to the inked part, so the atlas holds no empty cells.
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
  const auto alpha = [&](int x, int y) { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch) + static_cast<std::size_t>(x) * 4 + 3]; };
  int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alpha(x, y) > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // No pixel had any alpha: `right` is still -1.
  if (right < left) return glyph;
  const int w = right - left + 1, h = bottom - top + 1;
  int page = 0, x = 0, y = 0;
  if (!Place(w, h, page, x, y)) return glyph;
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      coverage[static_cast<std::size_t>(row * w + col)] = alpha(left + col, top + row);
  glBindTexture(GL_TEXTURE_2D, pages[static_cast<std::size_t>(page)].texture);
  // Rows are `w` bytes with no padding; at the default alignment of 4, a glyph 10 wide would be
  // read 12 bytes per row and come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
  const float size = static_cast<float>(PAGE_SIZE);
  glyph.page = page;
  glyph.uvMin = glm::vec2(static_cast<float>(x), static_cast<float>(y)) / size;  // v grows down the glyph
  glyph.uvMax = glm::vec2(static_cast<float>(x + w), static_cast<float>(y + h)) / size;
  glyph.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
  // Cropping moved the corner, so the offset puts the ink back where the uncropped picture had it.
  glyph.offset = glm::vec2(static_cast<float>(left), static_cast<float>(top));
  return glyph;
}

}  // namespace engine
