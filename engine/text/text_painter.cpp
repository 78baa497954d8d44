/*
 * Paints a line of text into a new texture. PaintText measures the text at the asked size, picks
 * the font size that fits the picture, and blends first the outline and then the body onto a
 * transparent float canvas, which is finally flipped into bytes. When the font cannot be opened or
 * the text is empty, the canvas stays untouched and the texture comes out fully transparent.
 * NumberPicture only prepares settings to pass to PaintText.
 */
#include "engine/text/text_painter.hpp"

#include "engine/text/font_library.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Straight-alpha RGBA, rows top first while painting; flipped at the end.
struct Canvas {
  int width;
  int height;
  std::vector<float> rgba;
  Canvas(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0.0f) {}

  // Lays a glyph surface's coverage over the canvas in one colour ("over" blending).
  void Blend(SDL_Surface* surface, int left, int top, const Color& color) {
    // In RGBA32 the alpha is byte 3 of each pixel on any byte order, which the indexing below
    // relies on.
    SurfacePtr rgba32(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba32) return;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba32->pixels);
    for (int y = 0; y < rgba32->h; ++y)
      for (int x = 0; x < rgba32->w; ++x) {
        const int cx = left + x, cy = top + y;
        // Text larger than the picture is cut off at its edges.
        if (cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
        const float a = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba32->pitch) +
                               static_cast<std::size_t>(x) * 4 + 3] / 255.0f * color.a;
        // Skipping zero coverage also keeps outA above zero for the division below.
        if (a <= 0.0f) continue;
        float* d = &rgba[(static_cast<std::size_t>(cy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(cx)) * 4];
        // Over an empty pixel outA equals a, and dividing by it gives back the pure colour. Half
        // coverage over an opaque pixel gives an even mix with alpha 1.
        const float outA = a + d[3] * (1.0f - a);
        for (int c = 0; c < 3; ++c) d[c] = (color[c] * a + d[c] * d[3] * (1.0f - a)) / outA;
        d[3] = outA;
      }
  }

  std::vector<std::uint8_t> BottomFirstBytes() const {
    std::vector<std::uint8_t> out(rgba.size());
    for (int y = 0; y < height; ++y)
      for (int i = 0; i < width * 4; ++i) {
        // Output row 0 is read from the last canvas row, since Texture stores its rows bottom
        // first.
        const float v = rgba[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4 +
                             static_cast<std::size_t>(i)];
        out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      }
    return out;
  }
};

SurfacePtr Render(TTF_Font* font, const std::string& text, int outline) {
  // The outline is a setting of the cached font, so it is put back to 0 afterwards; otherwise
  // later measuring and body renders would include it. White is enough here because Blend reads
  // only the alpha.
  TTF_SetFontOutline(font, outline);
  SurfacePtr s(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  TTF_SetFontOutline(font, 0);
  return s;
}

// The box of a surface's covered pixels, in its own pixels.
struct Ink {
  int left = 0, top = 0, width = 0, height = 0;
};

Ink InkOf(SDL_Surface* surface) {
  SurfacePtr rgba32(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba32) return {};
  const auto* pixels = static_cast<const std::uint8_t*>(rgba32->pixels);
  int x0 = rgba32->w, y0 = rgba32->h, x1 = -1, y1 = -1;
  for (int y = 0; y < rgba32->h; ++y)
    for (int x = 0; x < rgba32->w; ++x)
      if (pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba32->pitch) + static_cast<std::size_t>(x) * 4 + 3] > 0) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  // No covered pixel was found, as with text made of spaces; callers recognise this by a width of
  // 0.
  if (x1 < 0) return {};
  // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// How much the asked size must shrink (or, fitting ink, may grow) for `w` × `h` plus the
// outline to take at most `room` of the picture either way.
float Shrink(const PaintedText& what, int w, int h) {
  // The lower limit keeps a fill of 0 from dividing by zero.
  const float room = std::clamp(what.fill, 0.05f, 1.0f);
  const float wide = (static_cast<float>(w) + 2.0f * what.outlinePixels) / (room * static_cast<float>(what.width));
  const float tall = (static_cast<float>(h) + 2.0f * what.outlinePixels) / (room * static_cast<float>(what.height));
  // The tighter direction decides. With fill 0.5 and a picture 200 wide, the room is 100; text 190
  // wide with an outline of 5 needs 200, giving 2, which means half the size.
  return std::max(wide, tall);
}

}  // namespace

std::shared_ptr<Texture> PaintText(FontLibrary& fonts, const PaintedText& what, std::string textureName) {
  // Created before the canvas, so a size out of range throws before the canvas is allocated.
  auto texture = Texture::Create(std::move(textureName), what.width, what.height);
  Canvas canvas(what.width, what.height);
  TTF_Font* font = fonts.Get(what.font, what.pixelSize);
  if (font && !what.text.empty()) {
    // Fit: measure at the asked size, then open the font again as large as fits.
    int w = 0, h = 0;
    Ink ink;
    TTF_SizeUTF8(font, what.text.c_str(), &w, &h);
    // Fitting by line size never enlarges the text. Fitting by ink replaces this value and may go
    // below 1: 0.5 turns size 40 into 80.
    float shrink = std::max(Shrink(what, w, h), 1.0f);
    if (what.fitInk)
      if (SurfacePtr measured = Render(font, what.text, 0)) {
        ink = InkOf(measured.get());
        // Blank text has no ink to fit, so the line measurement stands.
        if (ink.width > 0) shrink = Shrink(what, ink.width, ink.height);
      }
    // The cast rounds down so that the text does not outgrow its room, except where the minimum of
    // 4 takes over.
    const int size = std::max(4, static_cast<int>(static_cast<float>(what.pixelSize) / shrink));
    // The outline thins along with the text but does not thicken when the text grows. It can round
    // to 0, as 1 / 2.5 does, and then no ring is drawn.
    const int outline = std::max(0, static_cast<int>(std::lround(static_cast<float>(what.outlinePixels) / std::max(shrink, 1.0f))));
    if (TTF_Font* fitted = fonts.Get(what.font, size)) {
      SurfacePtr body = Render(fitted, what.text, 0);
      if (body) {
        int left = (what.width - body->w) / 2;
        int top = (what.height - body->h) / 2;
        if (what.fitInk) {
          // Centre what is drawn, not the line it sits on.
          ink = InkOf(body.get());
          // Subtracting the ink's own offset centres the ink: 60 pixels of ink starting at column
          // 4, in a picture 128 wide, give left 30, so the ink covers 34 to 93 with 34 free on
          // either side.
          left = (what.width - ink.width) / 2 - ink.left;
          top = (what.height - ink.height) / 2 - ink.top;
        }
        // The ring's surface has an extra margin of outline pixels on each side, so it is shifted
        // back by that much to line up. It goes first so that the body covers its middle.
        if (outline > 0)
          if (SurfacePtr ring = Render(fitted, what.text, outline)) canvas.Blend(ring.get(), left - outline, top - outline, what.outlineColor);
        canvas.Blend(body.get(), left, top, what.color);
      }
    }
  }
  texture->SetPixels(canvas.BottomFirstBytes());
  return texture;
}

PaintedText NumberPicture(std::string text, int width, int height, bool largePrint) {
  PaintedText what;
  what.text = std::move(text);
  what.width = width;
  what.height = height;
  if (largePrint) {
    what.fill = 0.92f;
    // The full height is only a starting size, as ink fitting scales it either way.
    what.pixelSize = std::max(8, height);
    what.outlinePixels = std::max(1, height / 18);
    what.fitInk = true;
  } else {
    // Large and outlined: the number must read on a cube's top at its smallest.
    what.fill = 0.86f;
    // A height of 128 gives size 88 and outline 5, against 128 and 7 for large print.
    what.pixelSize = std::max(8, height * 11 / 16);
    what.outlinePixels = std::max(1, height / 22);
  }
  return what;
}

}  // namespace engine
