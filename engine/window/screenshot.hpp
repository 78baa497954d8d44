#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Saves what the current GL framebuffer holds (the back buffer, after drawing and
/// before the swap) as a PNG of `width` × `height` pixels. Returns "" on success, else
/// a message naming the file and what went wrong.
std::string SaveScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace engine
