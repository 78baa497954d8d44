/*
 * Rasterises shapes given as distance functions into a buffer of float colours, then converts it
 * to an 8-bit texture. Paint and Shade sample at pixel centres and send the result to Over, which
 * blends it with the stored colour, so call order decides what lies on top. The functions in art
 * supply distances that can be combined before they reach Paint.
 */
#include "content/art_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

ArtCanvas::ArtCanvas(int w, int h, const engine::Color& background)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), background) {}

// Blends with straight alpha; x and y must lie inside the picture. Dividing by the combined alpha
// keeps edges from darkening: white at 0.5 over a clear pixel stores white with alpha 0.5, not
// grey.
void ArtCanvas::Over(int x, int y, engine::Color color, float coverage) {
  engine::Color& dst = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  const float out = a + dst.a * (1.0f - a);
  if (out <= 0.0f) return;
  const glm::vec3 rgb = (glm::vec3(color.r, color.g, color.b) * a + glm::vec3(dst.r, dst.g, dst.b) * dst.a * (1.0f - a)) / out;
  dst = engine::Color(rgb.r, rgb.g, rgb.b, out);
}

void ArtCanvas::Paint(const Distance& shape, const engine::Color& fill, float outline, const engine::Color& outlineColor) {
  const float pixel = 1.0f / static_cast<float>(std::min(width, height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
      const float d = shape(p);
      if (outline > 0.0f) {
        // Covers the shape grown by the outline, middle included, so a translucent fill laid next
        // lets it show through. Coverage is 0.5 on the edge and reaches 0 or 1 half a pixel away.
        const float ring = std::clamp(0.5f - (d - outline) / pixel, 0.0f, 1.0f);
        if (ring > 0.0f) Over(x, y, outlineColor, ring);
      }
      const float inside = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
      if (inside > 0.0f) Over(x, y, fill, inside);
    }
}

void ArtCanvas::Shade(const std::function<engine::Color(glm::vec2)>& shader) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      Over(x, y,
           shader({(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                   (static_cast<float>(y) + 0.5f) / static_cast<float>(height)}),
           1.0f);
}

std::shared_ptr<engine::Texture> ArtCanvas::ToTexture(std::string name) const {
  auto texture = engine::Texture::Create(std::move(name), width, height);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(pixels.size() * 4);
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (const engine::Color& c : pixels) rgba.insert(rgba.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
  texture->SetPixels(std::move(rgba));
  return texture;
}

namespace art {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  // Measures to a box smaller by the radius, then subtracts the radius to grow it back with round
  // corners.
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 ab = b - a;
  // The tiny floor avoids 0/0 when both ends coincide, leaving a circle.
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) - radius;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  // Works in squared distances until the last line; at least one corner is needed.
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Even-odd test: each edge crossed to the right of p flips the flag. The first half also rules
    // out level edges, so e.y is not zero.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < e.x * (p.y - v[i].y) / e.y + v[i].x) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

}  // namespace art
