/*
 * Paints panels, coins and medals pixel by pixel into textures that start out transparent. Each
 * painter measures how far a pixel's centre lies from the shape's outline and turns that into an
 * opacity, which gives smooth edges. Row 0 is the bottom of a picture, so larger y means higher
 * up.
 */
#include "content/ui_art.hpp"

#include <algorithm>
#include <cmath>

namespace {

// How far inside a rounded rectangle a pixel centre lies (negative: outside), in pixels.
float InsideRounded(glm::vec2 p, glm::vec2 size, float radius) {
  // `q` is the offset past the inner rectangle that holds the corner centres. For a 40x20 box with
  // radius 5, the point (39.5, 10) gives q = (4.5, -5) and a result of 0.5, just inside; the
  // corner pixel (39.5, 19.5) gives about -1.36, outside.
  const glm::vec2 half = size * 0.5f;
  const glm::vec2 q = glm::abs(p - half) - (half - glm::vec2(radius));
  const float outside = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  return -outside;
}

}  // namespace

engine::Color Darker(const engine::Color& color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

std::shared_ptr<engine::Texture> MakeRoundedPanelTexture(std::string name, glm::ivec2 pixels, int radius,
                                                         const engine::Color& face, const engine::Color& edge,
                                                         int edgePixels) {
  auto texture = engine::Texture::Create(std::move(name), pixels.x, pixels.y);
  texture->Fill(engine::CLEAR);
  const glm::vec2 size(pixels);
  // A radius over half the shorter side would turn the inner rectangle inside out. At exactly
  // half, a square becomes a disc, which UiKit::Disc relies on.
  const float r = static_cast<float>(std::clamp(radius, 0, std::min(pixels.x, pixels.y) / 2));
  for (int y = 0; y < pixels.y; ++y)
    for (int x = 0; x < pixels.x; ++x) {
      const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float coverage = std::clamp(InsideRounded(centre, size, r) + 0.5f, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      engine::Color color = y < edgePixels ? edge : face;
      // Multiplied, not assigned, so a translucent face keeps its own opacity.
      color.a *= coverage;
      texture->SetPixel(x, y, color);
    }
  return texture;
}

std::shared_ptr<engine::Texture> MakeCoinTexture(int size) {
  auto texture = engine::Texture::Create("UI_Coin", size, size);
  texture->Fill(engine::CLEAR);
  const float radius = static_cast<float>(size) * 0.5f;
  const glm::vec2 centre(radius);
  const glm::vec2 shine = centre + glm::vec2(-0.35f, 0.35f) * radius;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float distance = glm::length(p - centre);
      const float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      engine::Color color = distance > radius * 0.8f ? Darker(UI_GOLD, 0.8f) : UI_GOLD;
      // The shine fades from its centre to nothing at 0.35 of the radius: for a 96 px coin it sits
      // at (31.2, 64.8) and reaches 16.8 px.
      const float glow = std::clamp(1.0f - glm::length(p - shine) / (radius * 0.35f), 0.0f, 1.0f);
      color = glm::mix(color, engine::WHITE, glow * 0.8f);
      color.a = coverage;
      texture->SetPixel(x, y, color);
    }
  return texture;
}

std::shared_ptr<engine::Texture> MakeMedalTexture(int rank, int size) {
  const engine::Color metals[MEDAL_COUNT] = {
      {1.0f, 0.80f, 0.20f, 1.0f}, {0.78f, 0.80f, 0.84f, 1.0f}, {0.80f, 0.52f, 0.30f, 1.0f}};
  // A rank outside the table takes the nearest metal, so the index stays in range.
  const engine::Color metal = metals[std::clamp(rank, 0, MEDAL_COUNT - 1)];
  auto texture = engine::Texture::Create("UI_Medal_" + std::to_string(rank + 1), size, size);
  texture->Fill(engine::CLEAR);
  const float radius = static_cast<float>(size) * 0.40f;
  // The disc sits low to leave room for the ribbon: at size 100 it spans y 1 to 81.
  const glm::vec2 centre(static_cast<float>(size) * 0.5f, radius + 1.0f);
  const engine::Color ribbon{0.85f, 0.22f, 0.26f, 1.0f};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float distance = glm::length(p - centre);
      // Testing the disc first makes the ribbon seem to pass behind it.
      if (distance <= radius + 0.5f) {
        engine::Color color = distance > radius * 0.78f ? Darker(metal, 0.8f) : metal;
        color.a = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
        texture->SetPixel(x, y, color);
      } else if (p.y > centre.y && std::abs(p.x - centre.x) < radius * 0.45f) {
        texture->SetPixel(x, y, ribbon);  // the ribbon above the disc
      }
    }
  return texture;
}
