#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file writes that never leave a torn file behind: the bytes go to a
/// temporary file in the same folder, which is flushed to disk and renamed over
/// the old one, and the folder itself is flushed. After a crash at any point the
/// file holds either the old bytes or the new ones.
class AtomicFile {
 public:
  /// Writes `bytes` to `path`. Returns false (and logs why, naming the file) on failure;
  /// the old file is then left as it was.
  static bool Write(const std::filesystem::path& path, std::string_view bytes);
  /// Copies a damaged file to "<file>.damaged" (replacing an older copy) before it is
  /// read as empty and later overwritten, so a developer can still recover it. Returns
  /// the copy's path.
  static std::filesystem::path KeepAside(const std::filesystem::path& path);
  /// The whole file, or nothing when it does not exist or cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace engine
