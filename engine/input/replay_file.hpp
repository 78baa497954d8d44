#pragma once

#include "engine/input/input_event.hpp"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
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

/// A file the data folder kept at the start of the run (its path relative to the folder).
struct KeptFile {
  std::string path;
  std::string bytes;
};

/// Everything a run needs to be played again exactly. On disk: a text header
/// ("cubetrain-replay FORMAT", the build, seed, screen, run settings), the kept files and
/// frames with their byte counts, and a last line holding the frame count and a checksum
/// of everything before it, so a cut or changed file is caught.
struct ReplayFile {
  static constexpr int FORMAT = 1;
  static constexpr const char* MAGIC = "cubetrain-replay";

  std::string build;  ///< the version of the build that recorded it
  std::uint64_t seed = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  /// How the run was started (name, value), e.g. ("mode", "survival"); read back as text.
  std::vector<std::pair<std::string, std::string>> settings;
  std::vector<KeptFile> files;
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
  /// Writes `files` under `folder`, making folders as needed. Throws ReplayError naming the kept
  /// file when one lies outside `folder` or cannot be written there.
  static void RestoreFolder(const std::vector<KeptFile>& files, const std::filesystem::path& folder);
};

}  // namespace engine
