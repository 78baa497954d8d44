/*
 * Runs the game from the command line: main parses the arguments, returns at once if parsing
 * settled an exit code, and otherwise lets Run build an engine, step it with the headless driver
 * and print a summary. A std::exception escaping Run becomes a message on stderr and exit code 1.
 */
#include "app/command_line.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/headless_driver.hpp"
#include "engine/core/log.hpp"
#include "sdk/notification_service.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>

namespace {

constexpr std::uint64_t DEFAULT_HEADLESS_FRAMES = 600;  // ten seconds at 60 fps

// A given seed is used as it is, even 0. Otherwise clock ticks vary it between runs, and the
// summary prints the result so that a run can be repeated.
std::uint64_t SeedOf(const app::Options& o) {
  if (o.seedGiven) return o.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int Run(const app::Options& o) {
  engine::EngineDefinition def;
  def.dataFolder = o.dataDir;
  def.assetFolder = o.assetsDir;
  def.seed = SeedOf(o);
  engine::Engine game(def);
  if (!o.openedFromNotification.empty())
    sdk::NotificationService::Of(game).SetOpenedFromNotification(o.openedFromNotification);
  engine::HeadlessDriver driver(game);
  // Seconds decide if present, then frames, then the default count.
  const std::uint64_t frames = o.seconds ? driver.RunSeconds(*o.seconds)
                                         : driver.RunFrames(o.frames.value_or(DEFAULT_HEADLESS_FRAMES));
  std::cout << "cubetrain: ran " << frames << " frames headless (" << game.GetClock().GameTime()
            << " s of game time, seed " << def.seed << "); data folder " << game.DataFolder().string() << "\n";
  if (!o.headless)
    std::cout << "cubetrain: the windowed game is not built yet, so this ran headless; pass --headless to say so\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  try {
    return Run(parsed.options);
  } catch (const std::exception& e) {
    std::cerr << "cubetrain: " << e.what() << "\n";
    return 1;
  }
}
