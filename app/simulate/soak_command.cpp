/*
 * Plays many matches in one process and watches its resident memory. RunSoak hands the whole
 * series to RunHeadlessGame, whose callback measures and prints after each match, and closes with
 * a comparison of the memory readings.
 */
#include "app/simulate/soak_command.hpp"

#include "app/match_runner.hpp"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>

namespace app {
namespace {

// The match after which the memory is taken as settled (caches and pools filled).
constexpr std::uint64_t SETTLED_MATCH = 100;

}  // namespace

std::uint64_t ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  // The file counts in pages, total size first; `size` is read just to get to the second number.
  // With pages of 4096 bytes, 5000 pages give 20000 KiB.
  std::uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

int RunSoak(const SoakDefinition& d) {
  RunnerDefinition run;
  run.dataDir = d.dataDir;
  run.seed = d.seed;
  run.mode = GameMode::Hunting;
  run.modeCycle = {GameMode::Hunting, GameMode::Survival, GameMode::Event};
  run.bot = true;
  run.maxSeconds = d.maxSeconds;
  run.matches = d.matches;
  std::uint64_t first = 0, settled = 0, last = 0;
  // Captures the locals by reference, which holds because they outlive the RunHeadlessGame call.
  // `i` counts from 0, so the hundredth match has i = 99.
  run.afterMatch = [&](std::uint64_t i, const MatchSummary& s) {
    last = ResidentKiB();
    if (i == 0) first = last;
    if (i + 1 == SETTLED_MATCH) settled = last;
    std::cout << "match " << i + 1 << " seed " << s.seed << " " << s.mode << " " << s.endState << " after "
              << s.playTime << " s; resident " << last << " KiB" << std::endl;
  };
  std::cout << "soak: " << d.matches << " matches from seed " << d.seed << std::endl;
  const auto start = std::chrono::steady_clock::now();
  RunHeadlessGame(run);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  std::cout << "soak: done, " << d.matches << " matches in " << static_cast<std::uint64_t>(wall.count())
            << " s; resident after match 1 " << first << " KiB";
  // `settled` stays 0 in a shorter run or when the memory could not be read, and this test also
  // prevents a division by 0. Growth from 50000 to 51000 KiB prints as +2 %.
  if (settled && d.matches > SETTLED_MATCH) {
    std::cout << ", after match " << SETTLED_MATCH << " " << settled << " KiB, after match " << d.matches << " "
              << last << " KiB (" << (last >= settled ? "+" : "") << 100.0 * (static_cast<double>(last) - settled) / settled
              << " %)";
  } else {
    std::cout << ", after match " << d.matches << " " << last << " KiB";
  }
  std::cout << std::endl;
  return 0;
}

}  // namespace app
