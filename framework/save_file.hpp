#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quilnar {

/// A save file that could not be read, written or set aside; the message names the file and the step.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The steps of a whole-file write, in order. A write hook hears of each just before it happens.
enum class WriteStep { Open, Write, Sync, Close, Rename, SyncFolder };

/// Called before every step of a write (crash tests end the process there).
using WriteHook = std::function<void(WriteStep step, const std::filesystem::path& file)>;

/// Whole-file reads and crash-safe writes of the save files. A write goes to "<file>.tmp"
/// in the same folder, is flushed to the disk, renamed over the file and the folder is
/// flushed, so after a crash at any step the file holds either the old bytes or the new.
class SaveFile {
 public:
  /// Writes go out in pieces of at most this many bytes.
  static constexpr std::size_t WRITE_CHUNK_BYTES = 16 * 1024;

  /// Replaces `file` with `bytes` (owner read/write only). Throws SaveFileError on failure;
  /// the old file is then left as it was. `hook`, when set, is called before each step.
  static void Write(const std::filesystem::path& file, std::string_view bytes, const WriteHook& hook = {});
  /// The whole file; nothing when it does not exist. Throws SaveFileError when it exists but cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& file);
  /// Moves `file` aside to "<file>.refused" (or "<file>.refused.2", ".3", ... when taken) and
  /// returns the new path; nothing when there is no file. Throws SaveFileError when it cannot.
  static std::optional<std::filesystem::path> KeepRefusedCopy(const std::filesystem::path& file);
};

}  // namespace Quilnar
