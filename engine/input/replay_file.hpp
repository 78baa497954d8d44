#pragma once

#include "engine/input/input_event.hpp"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A replay file that cannot be played: `what()` says which file and what is wrong
/// (another build, another format, cut short, damaged, and where).
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One frame as it was played: how long it lasted in real and in game seconds, and the
/// input events the input system took from its queue at its start, in order.
struct ReplayFrame {
  double realSeconds = 0.0;
  float gameSeconds = 0.0f;
  std::vector<InputEvent> input;
};

/// Something the window did to the game between two frames. A resize gives the screen its
/// new size in pixels; going to the background and back are the app switch's calls; a quit
/// is the window being closed. Kept with the number of frames run before it, so a replay
/// makes the same call at the same place.
struct WindowChange {
  enum class Kind : std::uint8_t { Resize, Background, Foreground, Quit };
  std::uint64_t beforeFrame = 0;  ///< frames run before the change (0: before the first)
  Kind kind = Kind::Resize;
  int width = 0;   ///< Resize: the new screen size in pixels
  int height = 0;

  bool operator==(const WindowChange&) const = default;
};

/// "resize", "background", "foreground" or "quit".
const char* WindowChangeName(WindowChange::Kind kind);

/// A file the data folder kept at the start of the run (its path relative to the folder).
struct KeptFile {
  std::string path;
  std::string bytes;
};

/// Everything a run needs to be played again exactly. On disk: a text header
/// ("cubetrain-replay FORMAT", the build, seed, start time, screen, run settings), the kept files, the
/// window's changes and frames with their byte counts, and a last line holding the frame count and a checksum
/// of everything before it, so a cut or changed file is caught.
struct ReplayFile {
  static constexpr int FORMAT = 4;
  static constexpr const char* MAGIC = "cubetrain-replay";

  std::string build;  ///< the name of the build that recorded it (its version and identity)
  std::uint64_t seed = 0;
  /// The device's local time when the run began, in the game's date-time ticks (100 ns since
  /// 0001-01-01): what the run's local clock started from, and its replay's.
  std::int64_t startTicks = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  /// How the run was started (name, value), e.g. ("mode", "survival"); read back as text.
  std::vector<std::pair<std::string, std::string>> settings;
  std::vector<KeptFile> files;
  /// In the order they happened (a headless run has none).
  std::vector<WindowChange> changes;
  std::vector<ReplayFrame> frames;

  /// The value of setting `name`, or empty when it was not recorded.
  std::string Setting(const std::string& name) const;

  /// Writes the file whole (a temporary file renamed over it). Throws ReplayError.
  void Write(const std::filesystem::path& file) const;
  /// Reads and checks `file`; refuses one recorded by a build other than `expectedBuild`.
  /// Throws ReplayError naming the file and what is wrong.
  static ReplayFile Read(const std::filesystem::path& file, const std::string& expectedBuild);

  /// The regular files under `folder` (recursively), for `files`. A missing folder: none.
  static std::vector<KeptFile> KeepFolder(const std::filesystem::path& folder);
  /// A digest (16 hex digits) of every regular file under `folder`, their paths and bytes: the
  /// same for the same contents wherever the folder lies. A missing folder: that of none.
  static std::string DigestFolder(const std::filesystem::path& folder);
  /// A digest (16 hex digits) of `bytes`.
  static std::string Digest(std::string_view bytes);
  /// Writes `files` under `folder`, making folders as needed. Throws ReplayError naming the kept
  /// file when one lies outside `folder` or cannot be written there.
  static void RestoreFolder(const std::vector<KeptFile>& files, const std::filesystem::path& folder);
};

}  // namespace engine
