/*
 * Reads the back buffer, turns it the right way up and writes it as a PNG, reporting a bad size or
 * a failed write through the returned text.
 */
#include "engine/window/screenshot.hpp"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace engine {

std::string SaveScreenshot(const std::filesystem::path& file, int width, int height) {
  // Comes before the casts, where a negative size would turn into a huge one.
  if (width < 1 || height < 1) return "screenshot " + file.string() + ": the window has no pixels";
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<std::uint8_t> pixels(w * h * 4);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL gives rows bottom first; a PNG starts at the top. Opaque: the window shows no alpha.
  std::vector<std::uint8_t> rows(pixels.size());
  // With h = 3, output row 0 copies GL row 2.
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w * 4; ++x) rows[y * w * 4 + x] = (x % 4 == 3) ? 255 : pixels[(h - 1 - y) * w * 4 + x];
  // A folder that cannot be made shows up as the failed write below.
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rows.data(), width * 4))
    return "screenshot " + file.string() + ": the file cannot be written";
  return {};
}

}  // namespace engine
