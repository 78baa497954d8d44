/*
 * Writes through raw POSIX calls, so each step up to the rename can be checked, and reads through
 * a plain stream. `Write` depends on its order of write, flush, close and rename; `TempFile`
 * cleans up on every early return.
 */
#include "engine/core/atomic_file.hpp"

#include "engine/core/log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Call it straight after the failing system call, as the reason comes from errno. In a return
// statement it runs before `TempFile` cleans up, which could change errno.
bool Fail(const std::filesystem::path& path, const char* step) {
  Log::Error("cannot write " + path.string() + " (" + step + "): " + std::strerror(errno));
  return false;
}

// Closes the descriptor and removes the half-written temporary unless told it was renamed.
struct TempFile {
  std::filesystem::path path;
  int fd = -1;
  bool renamed = false;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!renamed) ::unlink(path.c_str());
  }
};

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
  TempFile temp{path.string() + ".tmp"};
  temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (temp.fd < 0) return Fail(path, "open");
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(temp.fd, data, left);
    // An interrupted call is simply repeated. A short write moves on: 4 of 10 bytes written leaves
    // 6, starting at data + 4.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(path, "write");
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // The bytes must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  if (::fsync(temp.fd) != 0) return Fail(path, "fsync");
  if (::close(temp.fd) != 0) {
    // Cleared even though closing failed, so the destructor does not close the same number twice.
    temp.fd = -1;
    return Fail(path, "close");
  }
  temp.fd = -1;
  if (::rename(temp.path.c_str(), path.c_str()) != 0) return Fail(path, "rename");
  temp.renamed = true;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);  // makes the rename itself durable
    ::close(dir);
  }
  return true;
}

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& path) {
  std::filesystem::path aside = path;
  // Appends rather than replacing the extension: "a.json" becomes "a.json.damaged".
  aside += ".damaged";
  std::error_code ignored;
  std::filesystem::copy_file(path, aside, std::filesystem::copy_options::overwrite_existing, ignored);
  return aside;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Only the input is checked: inserting an empty buffer sets the fail bit on `out`, yet an empty
  // file comes back as an empty string.
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

}  // namespace engine
