/*
 * Turns argv into an Options value plus an optional exit code; once exitCode is set, the caller
 * must leave with it and not use the options. CLI11 writes straight into the returned result while
 * it parses, and the exceptions it throws for help, version and bad arguments are caught here and
 * become exit codes.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

#ifndef CUBETRAIN_VERSION
#define CUBETRAIN_VERSION "dev"
#endif

namespace app {
namespace {

// Says plainly what is wrong with a count or a duration ("abc", "-3", "0").
CLI::Validator Positive(bool whole) {
  return CLI::Validator(
      [whole](std::string& text) -> std::string {
        // CLI11 takes an empty string as success. stod throws when it finds no number or one out
        // of range, and the empty handler lets both fall through to the message.
        try {
          std::size_t used = 0;
          const double value = std::stod(text, &used);
          // Judges the spelling, not the value: where a whole number is wanted, "5.0" and "1e3"
          // are refused. Comparing used with the length below refuses trailing text, as in
          // "12abc".
          const bool isWhole = text.find_first_of(".eE") == std::string::npos;
          if (used == text.size() && value > 0 && (!whole || isWhole)) return {};
        } catch (const std::exception&) {
        }
        return "'" + text + "' is not " + (whole ? "a whole number above 0" : "a number above 0");
      },
      whole ? "N>0" : "S>0");
}

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"Cube Train: steer a train of numbered cubes, eat, merge and cut the others.", "cubetrain"};
  cli.set_version_flag("--version", std::string("cubetrain ") + CUBETRAIN_VERSION);
  cli.add_option("--data-dir", o.dataDir, "Folder for saves, settings and logs (default: $XDG_DATA_HOME/cubetrain)");
  cli.add_option("--assets", o.assetsDir, "Folder of the shipped data assets (default: found automatically)")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU, on a simulated clock");
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the random source; the same seed plays the same run");
  auto* frames = cli.add_option("--frames", o.frames, "Headless: stop after N frames")->check(Positive(true));
  auto* seconds =
      cli.add_option("--seconds", o.seconds, "Headless: stop after S seconds of game time")->check(Positive(false));
  // Giving both limits is a parse error, so the caller never has to choose between them.
  frames->excludes(seconds);
  cli.add_option("--opened-from-notification", o.openedFromNotification,
                 "Start as if the player had tapped the reminder with this id");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    result.exitCode = cli.exit(e);
    return result;
  } catch (const CLI::CallForVersion& e) {
    result.exitCode = cli.exit(e);
    return result;
  } catch (const CLI::ParseError& e) {
    std::cerr << "cubetrain: " << e.what() << "\nRun 'cubetrain --help' for the options.\n";
    result.exitCode = 2;
    return result;
  }
  // Seed 0 is both the default and a valid choice, so only the option's count tells whether one
  // was given.
  o.seedGiven = seed->count() > 0;
  return result;
}

}  // namespace app
