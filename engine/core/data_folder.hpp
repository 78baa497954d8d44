#pragma once

#include <filesystem>
#include <optional>

namespace engine {

/// Where the game keeps what it writes (saves, settings, logs, traces).
class DataFolder {
 public:
  /// `override` when given (the --data-dir option), else $XDG_DATA_HOME/cubetrain, else
  /// ~/.local/share/cubetrain. The folder is created when missing; throws
  /// std::runtime_error naming the folder when it cannot be.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& override = std::nullopt);
};

}  // namespace engine
