/*
 * Holds the table of cube skins and paints the square menu picture of any one of them. Each table
 * entry names a pattern and three palette colours given as hex text, parsed once when the table is
 * first asked for. The painter walks over the picture's pixels, turns each into a position between
 * 0 and 1, and asks the pattern function which colour belongs there. The result depends only on
 * the look passed in, so the same skin gives the same pixels each time.
 */
#include "content/skin_catalog.hpp"

#include <cmath>
#include <string>

namespace {

// Text that cannot be parsed becomes white, so a mistyped colour shows up as white in the picture
// and raises no error.
engine::Color Hex(std::string_view text) { return engine::ParseColor(text).value_or(engine::WHITE); }

// The name is stored as a view, not copied. Pass a string literal or other text that lives as long
// as the catalog.
SkinLook Skin(int id, std::string_view name, Rarity rarity, SkinPattern pattern, std::string_view primary,
              std::string_view secondary, std::string_view accent, bool ownBody = false) {
  return SkinLook{id, name, rarity, pattern, Hex(primary), Hex(secondary), Hex(accent), ownBody};
}

// Which palette colour a pixel of a pattern takes, u and v in [0, 1).
engine::Color PatternPixel(const SkinLook& look, float u, float v) {
  const float cu = u - 0.5f;
  const float cv = v - 0.5f;
  // Distance from the centre: 0 in the middle, 0.5 at the middle of a side and about 0.71 in a
  // corner.
  const float radius = std::sqrt(cu * cu + cv * cv);
  // The outer 8 percent on each side, used by Solid alone. On a 64 pixel picture that is a border
  // of five pixels.
  const bool edge = u < 0.08f || u > 0.92f || v < 0.08f || v > 0.92f;
  switch (look.pattern) {
    case SkinPattern::Solid: return edge ? look.accent : look.primary;
    // Six bands along v, with the odd ones secondary: v of 0.2 gives 1.2, cut to 1, so secondary.
    case SkinPattern::Stripes: return static_cast<int>(v * 6.0f) % 2 ? look.secondary : look.primary;
    case SkinPattern::Checker:
      // A grid of four by four squares. At u 0.3 and v 0.1 the cell numbers are 1 and 0; their sum
      // is odd, so the pixel is secondary.
      return (static_cast<int>(u * 4.0f) + static_cast<int>(v * 4.0f)) % 2 ? look.secondary : look.primary;
    case SkinPattern::Dots: {
      // The remainder gives the place inside one of 4 by 4 cells, measured from the cell's centre.
      // The limit 0.09 is the square of 0.3, so each dot has a radius of 0.3 of its cell and no
      // square root is needed.
      const float du = std::fmod(u * 4.0f, 1.0f) - 0.5f;
      const float dv = std::fmod(v * 4.0f, 1.0f) - 0.5f;
      return du * du + dv * dv < 0.09f ? look.secondary : look.primary;
    }
    case SkinPattern::Gradient: return look.primary + (look.secondary - look.primary) * v;
    case SkinPattern::Frame: return u < 0.2f || u > 0.8f || v < 0.2f || v > 0.8f ? look.secondary : look.primary;
    // The sum of u and v runs up to 2, which makes ten slanted bands.
    case SkinPattern::Diagonal: return static_cast<int>((u + v) * 5.0f) % 2 ? look.secondary : look.primary;
    case SkinPattern::Split: return u < 0.5f ? look.primary : look.secondary;
    case SkinPattern::Rings: return static_cast<int>(radius * 8.0f) % 2 ? look.secondary : look.primary;
    // Outside the accent core the blend factor is twice the radius: 0.4 at the core's rim, and
    // full secondary at 0.5, the middle of a side.
    case SkinPattern::Glow: return radius < 0.2f ? look.accent : look.primary + (look.secondary - look.primary) * radius * 2.0f;
  }
  // Reached only with a value outside the listed patterns, since each case above returns.
  return look.primary;
}

}  // namespace

const std::vector<SkinLook>& SkinCatalog() {
  using R = Rarity;
  using P = SkinPattern;
  // Built on the first call and kept from then on, so references to entries stay valid. An entry's
  // position equals its id, so a new skin goes at the end with the next number. The last argument
  // is set separately from the rarity; here the Epic and Legendary skins pass true and the others
  // leave it false.
  static const std::vector<SkinLook> catalog{
      Skin(0, "Classic", R::Normal, P::Solid, "#F5F5F5", "#E0E0E0", "#9E9E9E"),
      Skin(1, "Ember", R::Rare, P::Gradient, "#FF7043", "#BF360C", "#FFCC80"),
      Skin(2, "Mint", R::Normal, P::Stripes, "#A5D6A7", "#66BB6A", "#1B5E20"),
      Skin(3, "Checkmate", R::Rare, P::Checker, "#212121", "#FAFAFA", "#FFD600"),
      Skin(4, "Bubblegum", R::Normal, P::Dots, "#F8BBD0", "#EC407A", "#FFFFFF"),
      Skin(5, "Ocean", R::Normal, P::Gradient, "#4FC3F7", "#01579B", "#E1F5FE"),
      Skin(6, "Lemon", R::Normal, P::Frame, "#FFF59D", "#FBC02D", "#F57F17"),
      Skin(7, "Brick", R::Normal, P::Diagonal, "#D7CCC8", "#8D6E63", "#3E2723"),
      Skin(8, "Grape", R::Rare, P::Split, "#CE93D8", "#6A1B9A", "#F3E5F5"),
      Skin(9, "Target", R::Rare, P::Rings, "#FFFFFF", "#E53935", "#B71C1C"),
      Skin(10, "Firefly", R::Epic, P::Glow, "#263238", "#558B2F", "#F4FF81", true),
      Skin(11, "Sky", R::Normal, P::Dots, "#E3F2FD", "#90CAF9", "#1565C0"),
      Skin(12, "Zebra", R::Epic, P::Stripes, "#FAFAFA", "#111111", "#FF1744", true),
      Skin(13, "Forest", R::Rare, P::Checker, "#2E7D32", "#81C784", "#1B5E20"),
      Skin(14, "Copper", R::Rare, P::Frame, "#E0A370", "#8C4A1F", "#FFE0B2"),
      Skin(15, "Candy", R::Epic, P::Diagonal, "#FFFFFF", "#F50057", "#00E5FF", true),
      Skin(16, "Midnight", R::Epic, P::Gradient, "#1A237E", "#000000", "#B388FF", true),
      Skin(17, "Harlequin", R::Epic, P::Split, "#FFEB3B", "#D50000", "#000000", true),
      Skin(18, "Champion", R::Legendary, P::Rings, "#FFD700", "#FF8F00", "#FFFDE7", true),
      Skin(19, "Neon", R::Legendary, P::Glow, "#000000", "#00E676", "#E0F7FA", true),
      Skin(20, "Lava", R::Legendary, P::Checker, "#3E0000", "#FF3D00", "#FFEA00", true),
      Skin(21, "Galaxy", R::Legendary, P::Dots, "#12005E", "#E1BEE7", "#FFFFFF", true),
      Skin(22, "Frost", R::Epic, P::Frame, "#E0F7FA", "#4DD0E1", "#006064", true),
      Skin(23, "Diamond", R::Legendary, P::Diagonal, "#B2EBF2", "#FFFFFF", "#00B8D4", true),
  };
  return catalog;
}

// Creates a new texture on each call, so a caller that needs the picture again should keep it.
std::shared_ptr<engine::Texture> PaintSkinAvatar(const SkinLook& look) {
  auto picture = engine::Texture::Create("SkinAvatar_" + std::to_string(look.id), AVATAR_SIZE, AVATAR_SIZE);
  for (int y = 0; y < AVATAR_SIZE; ++y)
    for (int x = 0; x < AVATAR_SIZE; ++x) {
      // Sampling at pixel centres keeps u and v strictly inside the range: from about 0.008 at
      // pixel 0 to about 0.992 at pixel 63.
      const float u = (static_cast<float>(x) + 0.5f) / AVATAR_SIZE;
      const float v = (static_cast<float>(y) + 0.5f) / AVATAR_SIZE;
      engine::Color colour = PatternPixel(look, u, v);
      // The gradient patterns blend alpha along with the colours; setting it here makes the
      // picture opaque whatever the palette holds.
      colour.a = 1.0f;
      picture->SetPixel(x, y, colour);
    }
  return picture;
}
