#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// Helpers of the tests that run the windowed program under a virtual display.
namespace windowed {

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program)) return true;
  return false;
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Loudness of what SDL's disk audio driver wrote: signed 16-bit samples, little-endian.
struct RawSound {
  std::size_t samples = 0;
  int loudest = 0;    ///< of all samples, 0..32767
  double tailRms = 0;  ///< over the last `tailSamples`, 0..32767
};

inline RawSound MeasureRaw(const std::string& bytes, std::size_t tailSamples) {
  RawSound m;
  m.samples = bytes.size() / 2;
  const std::size_t tailFrom = m.samples > tailSamples ? m.samples - tailSamples : 0;
  double squares = 0.0;
  for (std::size_t i = 0; i < m.samples; ++i) {
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                  static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    m.loudest = std::max(m.loudest, std::abs(static_cast<int>(sample)));
    if (i >= tailFrom) squares += static_cast<double>(sample) * sample;
  }
  if (m.samples > tailFrom) m.tailRms = std::sqrt(squares / static_cast<double>(m.samples - tailFrom));
  return m;
}

}  // namespace windowed
