/*
 * Gives materials a look that depends on their value's level, in normal or colour-blind mode.
 * ValueMaterials remembers each material's normal colour and picture; Paint switches the mode and
 * repaints those still alive, taking a palette colour and a pattern by level when the mode is on.
 * Patterns are white and grey so that the material's colour shows through them.
 */
#include "content/value_looks.hpp"

#include "content/art_canvas.hpp"

#include <array>
#include <cmath>

namespace {

engine::Color Hex(std::string_view text) { return engine::ParseColor(text).value_or(engine::WHITE); }

constexpr int PATTERN_PIXELS = 64;
// The figure darkens the value's colour; the ground shows it as it is.
constexpr engine::Color FIGURE{0.52f, 0.52f, 0.52f, 1.0f};

// Inside the figure of `pattern` at u, v in [0, 1).
bool Figure(ValuePattern pattern, float u, float v) {
  const float cu = u - 0.5f;
  const float cv = v - 0.5f;
  switch (pattern) {
    // Six bands across v, the odd ones dark: v = 0.25 gives 1.5, cut to 1, so it is in the figure.
    case ValuePattern::Stripes: return static_cast<int>(v * 6.0f) % 2 == 1;
    case ValuePattern::Dots: {
      // Folds u and v into a 3x3 grid of cells, each measured from its own centre; a dot's radius
      // is about 0.26 of a cell.
      const float du = std::fmod(u * 3.0f, 1.0f) - 0.5f;
      const float dv = std::fmod(v * 3.0f, 1.0f) - 0.5f;
      return du * du + dv * dv < 0.07f;
    }
    case ValuePattern::Checks: return (static_cast<int>(u * 4.0f) + static_cast<int>(v * 4.0f)) % 2 == 1;
    case ValuePattern::Rings: return static_cast<int>(std::sqrt(cu * cu + cv * cv) * 9.0f) % 2 == 1;
    // Adding 1 keeps the value positive; below zero, truncation and % would break the alternation.
    case ValuePattern::Diagonals: return static_cast<int>((u + 1.0f - v) * 5.0f) % 2 == 1;
    case ValuePattern::Cross: return std::abs(cu) < 0.12f || std::abs(cv) < 0.12f;
  }
  return false;
}

}  // namespace

// Negative levels count as 0, since % would otherwise give a negative result; high levels wrap
// round.
ValuePattern ValuePatternOf(int level) { return static_cast<ValuePattern>(std::max(level, 0) % VALUE_PATTERN_COUNT); }

engine::Color SafeValueColor(int level) {
  // A palette chosen to stay apart for red-green and blue-yellow deficiencies, in an
  // order that also alternates light and dark.
  static const std::array<engine::Color, 7> SAFE{
      Hex("#F0E442"),  // yellow
      Hex("#0072B2"),  // blue
      Hex("#E69F00"),  // orange
      Hex("#56B4E9"),  // sky blue
      Hex("#D55E00"),  // vermilion
      Hex("#009E73"),  // bluish green
      Hex("#CC79A7"),  // reddish purple
  };
  // Level 9 gives 9 % 7 = 2, orange.
  return SAFE[static_cast<std::size_t>(std::max(level, 0)) % SAFE.size()];
}

std::shared_ptr<engine::Texture> PaintValuePattern(ValuePattern pattern) {
  ArtCanvas canvas(PATTERN_PIXELS, PATTERN_PIXELS, engine::WHITE);
  canvas.Shade([pattern](glm::vec2 p) { return Figure(pattern, p.x, p.y) ? FIGURE : engine::WHITE; });
  return canvas.ToTexture("ValuePattern" + std::to_string(static_cast<int>(pattern)));
}

std::shared_ptr<engine::Material> ValueMaterials::Make(const std::string& name, int level, const engine::Color& colour,
                                                       std::shared_ptr<engine::Texture> picture) {
  auto material = std::make_shared<engine::Material>(name);
  // The entry does not keep the material alive; the caller's pointer does. It is stored before
  // painting because PaintOne reads it, and a material made in colour-blind mode is painted that
  // way at once.
  entries.push_back({material, level, colour, std::move(picture)});
  PaintOne(*material, entries.back());
  return material;
}

void ValueMaterials::Paint(bool on) {
  // Set first, because PaintOne reads the flag. Entries whose material is gone are then dropped,
  // so the list does not grow with dead ones.
  colourBlind = on;
  std::erase_if(entries, [](const Entry& e) { return e.material.expired(); });
  for (const Entry& entry : entries)
    if (const auto material = entry.material.lock()) PaintOne(*material, entry);
}

void ValueMaterials::PaintOne(engine::Material& material, const Entry& entry) {
  if (!colourBlind) {
    material.SetMainColor(entry.colour);
    material.SetMainTexture(entry.picture);
    return;
  }
  // Painted once, when first needed, and shared. They are pushed in enum order because the lookup
  // below uses the pattern's number as index.
  if (patterns.empty())
    for (int p = 0; p < VALUE_PATTERN_COUNT; ++p) patterns.push_back(PaintValuePattern(static_cast<ValuePattern>(p)));
  material.SetMainColor(SafeValueColor(entry.level));
  material.SetMainTexture(patterns[static_cast<std::size_t>(ValuePatternOf(entry.level))]);
}
