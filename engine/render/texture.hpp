#pragma once

#include "engine/render/color.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A picture: a name, a size in pixels and, for pictures the game generates (number
/// faces, icons), its RGBA pixels. A texture without pixels stands for an authored
/// picture that the renderer loads by name. Shared through `std::shared_ptr`.
class Texture {
 public:
  static constexpr int MAX_SIZE = 8192;

  /// Throws std::invalid_argument naming the texture when a side is below 1 or above MAX_SIZE.
  Texture(std::string name, int width, int height);
  static std::shared_ptr<Texture> Create(std::string name, int width, int height) {
    return std::make_shared<Texture>(std::move(name), width, height);
  }

  const std::string& Name() const { return name; }
  int Width() const { return width; }
  int Height() const { return height; }
  glm::vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

  bool HasPixels() const { return !pixels.empty(); }
  /// Rows bottom first, 4 bytes per pixel (R, G, B, A); empty until pixels are given.
  const std::vector<std::uint8_t>& Pixels() const { return pixels; }
  /// Gives the texture pixels, every one `fill`.
  void Fill(const Color& fill);
  /// Gives the texture all its pixels at once: rows bottom first, 4 bytes per pixel.
  /// Throws std::invalid_argument naming the texture when the size does not match.
  void SetPixels(std::vector<std::uint8_t> rgba);
  /// (0, 0) is the bottom-left pixel. Without pixels the texture is first filled clear.
  /// Throws std::out_of_range naming the texture and the pixel outside it.
  void SetPixel(int x, int y, const Color& color);
  /// Clear when the texture has no pixels. Throws std::out_of_range as `SetPixel`.
  Color GetPixel(int x, int y) const;
  /// Goes up on every change of the pixels, so the renderer knows when to upload again.
  std::uint64_t Version() const { return version; }

 private:
  std::size_t Offset(int x, int y) const;

  std::string name;
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
  std::uint64_t version = 0;
};

}  // namespace engine
