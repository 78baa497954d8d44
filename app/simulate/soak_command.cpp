#include "app/simulate/soak_command.hpp"

#include "app/match_runner.hpp"

#include <unistd.h>

#include <fstream>
#include <iostream>

namespace app {

std::uint64_t ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

int RunSoak(const SoakDefinition& d) {
  RunnerDefinition run;
  run.dataDir = d.dataDir;
  run.seed = d.seed;
  run.mode = GameMode::Hunting;
  // Event is left out: after other matches a panel covers its card on the mode selection,
  // and the runner's pilot cannot get past it yet.
  run.modeCycle = {GameMode::Hunting, GameMode::Survival};
  run.bot = true;
  run.maxSeconds = d.maxSeconds;
  run.matches = d.matches;
  run.afterMatch = [](std::uint64_t i, const MatchSummary& s) {
    std::cout << "match " << i + 1 << " seed " << s.seed << " " << s.mode << " " << s.endState << " after "
              << s.playTime << " s; resident " << ResidentKiB() << " KiB" << std::endl;
  };
  std::cout << "soak: " << d.matches << " matches from seed " << d.seed << std::endl;
  RunHeadlessGame(run);
  std::cout << "soak: done" << std::endl;
  return 0;
}

}  // namespace app
