/*
 * Replaces, reads and sets aside whole files through POSIX calls, turning a failed call into a
 * SaveFileError. A write fills a temporary neighbour and swaps it in by rename, so the real name
 * is not given to half-written bytes. Small guard types close descriptors and remove the temporary
 * when an exception, from a failed step or from the hook, leaves a function early. The order of
 * sync, close and rename carries the crash guarantee and must be kept.
 */
#include "framework/save_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Quilnar {
namespace {

// The error number comes in by value, so callers capture errno before building the message can
// change it.
[[noreturn]] void Fail(const std::filesystem::path& file, const char* step, int error) {
  throw SaveFileError("save file " + file.string() + ": " + step + " failed: " + std::strerror(error));
}

// Closes the descriptor and removes the half-written temporary unless it was renamed into place.
struct TempFile {
  std::filesystem::path path;
  int fd = -1;
  bool renamed = false;
  explicit TempFile(std::filesystem::path file) : path(std::move(file)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!renamed) ::unlink(path.c_str());
  }
};

// Copying is deleted so that one descriptor is not closed twice.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

void Step(const WriteHook& hook, WriteStep step, const std::filesystem::path& file) {
  if (hook) hook(step, file);
}

}  // namespace

void SaveFile::Write(const std::filesystem::path& file, std::string_view bytes, const WriteHook& hook) {
  TempFile temp{file.string() + ".tmp"};
  Step(hook, WriteStep::Open, file);
  // O_TRUNC empties a temporary left behind by a run that ended in the middle of a write.
  temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (temp.fd < 0) Fail(file, "open", errno);
  std::size_t done = 0;
  // write() may accept less than it was offered, so the loop advances by what it reports. 40,000
  // bytes go out as 16,384, 16,384 and 7,232 when each piece is taken whole. Empty input skips the
  // loop and gives an empty file.
  while (done < bytes.size()) {
    Step(hook, WriteStep::Write, file);
    const std::size_t piece = std::min(WRITE_CHUNK_BYTES, bytes.size() - done);
    const ssize_t n = ::write(temp.fd, bytes.data() + done, piece);
    // A signal came before anything was written: the same piece is offered again, and the hook
    // hears of it again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(file, "write", errno);
    done += static_cast<std::size_t>(n);
  }
  Step(hook, WriteStep::Sync, file);
  // The data must be on the disk before the rename, or a power loss could leave the new name on
  // missing contents.
  if (::fsync(temp.fd) != 0) Fail(file, "fsync", errno);
  Step(hook, WriteStep::Close, file);
  const int closed = ::close(temp.fd);
  // Cleared before the result is checked: a second close in the destructor could hit a descriptor
  // number reused elsewhere.
  temp.fd = -1;
  if (closed != 0) Fail(file, "close", errno);
  Step(hook, WriteStep::Rename, file);
  if (::rename(temp.path.c_str(), file.c_str()) != 0) Fail(file, "rename", errno);
  temp.renamed = true;
  // Without this the rename itself may not survive a power loss.
  Step(hook, WriteStep::SyncFolder, file);
  // A bare name such as "a.dat" has no parent path, so the current folder is flushed.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0 || ::fsync(dir.fd) != 0) Fail(file, "folder fsync", errno);
}

std::optional<std::string> SaveFile::Read(const std::filesystem::path& file) {
  Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) {
    // Only a missing file counts as nothing; an existing empty file gives an empty string.
    if (errno == ENOENT) return std::nullopt;
    Fail(file, "open", errno);
  }
  std::string bytes;
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(file, "read", errno);
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::optional<std::filesystem::path> SaveFile::KeepRefusedCopy(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(file, "stat", errno);
  }
  // Earlier refused copies are never replaced: each may be the one worth recovering.
  std::filesystem::path target = file.string() + ".refused";
  // rename() would silently replace an existing target, so a free name is looked for first:
  // ".refused", then ".refused.2", ".refused.3" and so on.
  for (int n = 2; ::access(target.c_str(), F_OK) == 0; ++n) target = file.string() + ".refused." + std::to_string(n);
  if (::rename(file.c_str(), target.c_str()) != 0) Fail(file, "keeping the refused copy", errno);
  return target;
}

}  // namespace Quilnar
