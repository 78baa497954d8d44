#pragma once

#include <cstdint>
#include <filesystem>

namespace app {

/// What `cubetrain simulate soak` plays.
struct SoakDefinition {
  std::uint64_t seed = 1;          ///< the first match's; the later ones' are drawn from it
  std::uint64_t matches = 1;
  double maxSeconds = 300.0;       ///< game seconds per match
  std::filesystem::path dataDir;   ///< a fresh profile's folder
};

/// Plays the matches one after another in this process, Hunting, Survival and Event in turn,
/// going home between them, and prints one line per match with its seed, mode, end and this
/// process's resident memory after it, then a closing line with the resident memory after
/// the first match, the hundredth and the last, and the wall time. Returns 0; a match that
/// cannot be played throws.
int RunSoak(const SoakDefinition& definition);

/// This process's resident memory in KiB (0 when it cannot be read).
std::uint64_t ResidentKiB();

}  // namespace app
