/*
 * Picks a folder from the override or the environment, then creates it along with any missing
 * parents. An empty override or variable counts as not given, so the next choice is tried.
 */
#include "engine/core/data_folder.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine {

std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& override) {
  std::filesystem::path folder;
  if (override && !override->empty()) {
    folder = *override;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    folder = std::filesystem::path(xdg) / "cubetrain";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::filesystem::path(home) / ".local" / "share" / "cubetrain";
  } else {
    throw std::runtime_error("no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR");
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An existing folder is no error, so the return value of the creation is not used; the second
  // test catches a path that is something other than a folder.
  if (error || !std::filesystem::is_directory(folder))
    throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                             (error ? error.message() : std::string("not a folder")));
  return folder;
}

}  // namespace engine
