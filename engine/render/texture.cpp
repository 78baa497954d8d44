/*
 * Holds the RGBA bytes of a generated picture, converting float colours to bytes on writing and
 * back on reading. The buffer is either empty or exactly width × height × 4 bytes, and this is
 * what makes the result of Offset a valid index. Every path that writes pixels also raises the
 * version.
 */
#include "engine/render/texture.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Texture::Texture(std::string textureName, int w, int h) : name(std::move(textureName)), width(w), height(h) {
  // The message uses the member, since textureName has already been moved from.
  if (w < 1 || h < 1 || w > MAX_SIZE || h > MAX_SIZE)
    throw std::invalid_argument("texture '" + name + "': size " + std::to_string(w) + " x " + std::to_string(h) +
                                " is outside 1.." + std::to_string(MAX_SIZE));
}

void Texture::Fill(const Color& fill) {
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
  ++version;
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  const std::size_t want = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // Checked before anything is stored, so a refused call leaves the old pixels and version in
  // place.
  if (rgba.size() != want)
    throw std::invalid_argument("texture '" + name + "': " + std::to_string(rgba.size()) + " bytes given for " +
                                std::to_string(width) + " x " + std::to_string(height) + " pixels (" +
                                std::to_string(want) + " needed)");
  pixels = std::move(rgba);
  ++version;
}

std::size_t Texture::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    throw std::out_of_range("texture '" + name + "': pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside its " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  // In a texture 4 pixels wide, pixel (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

void Texture::SetPixel(int x, int y, const Color& color) {
  // Offset throws before the fill below, so a bad coordinate does not give an empty texture
  // pixels.
  const std::size_t at = Offset(x, y);
  if (pixels.empty()) Fill(CLEAR);
  pixels[at] = ToByte(color.r);
  pixels[at + 1] = ToByte(color.g);
  pixels[at + 2] = ToByte(color.b);
  pixels[at + 3] = ToByte(color.a);
  ++version;
}

Color Texture::GetPixel(int x, int y) const {
  const std::size_t at = Offset(x, y);
  if (pixels.empty()) return CLEAR;
  return Color(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]) / 255.0f;
}

}  // namespace engine
