/*
 * Turns the program's arguments into an Options value or an exit code. The validators judge the
 * text of a single option, the excludes and needs calls rule out bad pairs, and the checks after
 * the parse cover rules that depend on whether the run is headless. Those checks throw the
 * parser's own error types, so a failure of either kind ends in the same handler. The fields that
 * tell whether an option was given are filled in last, after a successful parse.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <iostream>

#ifndef CUBETRAIN_VERSION
// Used when the build defines no version, so --version still has something to print.
#define CUBETRAIN_VERSION "dev"
#endif

namespace app {
namespace {

// Says plainly what is wrong with a count or a duration ("abc", "-3", "0").
CLI::Validator Positive(bool whole) {
  return CLI::Validator(
      [whole](std::string& text) -> std::string {
        try {
          std::size_t used = 0;
          const double value = std::stod(text, &used);
          const bool isWhole = text.find_first_of(".eE") == std::string::npos;
          // stod stops at the first character it cannot read, so the used length is compared:
          // "12abc" reads 12 but uses 2 of 5 characters. For a whole number "5.0" and "1e3" are
          // refused as well, by their spelling and not their value. An empty result means
          // accepted; other text is the error message.
          if (used == text.size() && value > 0 && (!whole || isWhole)) return {};
        } catch (const std::exception&) {
        }
        return "'" + text + "' is not " + (whole ? "a whole number above 0" : "a number above 0");
      },
      whole ? "N>0" : "S>0");
}

// "nan" slips through a range check (every comparison with it is false) and would
// become a clock shifted to the start of the calendar.
CLI::Validator Finite() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        try {
          // Text without a number, or with one too large for a double, makes stod throw, and that
          // ends in the same message.
          if (std::isfinite(std::stod(text))) return {};
        } catch (const std::exception&) {
        }
        return "'" + text + "' is not a finite number";
      },
      "FINITE");
}

// A seed is any whole number from 0 up that fits in 64 bits; a minus sign would silently
// wrap around, and a longer number would be cut to the largest seed.
CLI::Validator Seed() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        // For an unsigned type from_chars takes no sign and reports overflow: 18446744073709551615
        // passes and one more fails. It stops at a foreign character, so "12x" is caught by
        // comparing the end pointer.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) return {};
        return "'" + text + "' is not a seed (a whole number from 0 up)";
      },
      "N>=0");
}

// A file to write: its folder must exist and the name must not be a folder.
CLI::Validator WritableFile() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::filesystem::path path(text);
        std::error_code error;
        if (text.empty()) return "needs a file name";
        // The overloads with an error code do not throw; a path that cannot be examined counts as
        // not a folder.
        if (std::filesystem::is_directory(path, error)) return "'" + text + "' is a folder, not a file";
        // A bare name such as "run.txt" has no parent path, so the current folder is checked
        // instead.
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
        if (!std::filesystem::is_directory(folder, error)) return "the folder of '" + text + "' does not exist";
        return {};
      },
      "FILE");
}

// "X,Y": two numbers, neither negative.
CLI::Validator WindowPoint() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::size_t comma = text.find(',');
        try {
          if (comma != std::string::npos) {
            std::size_t usedX = 0, usedY = 0;
            const std::string xs = text.substr(0, comma), ys = text.substr(comma + 1);
            const double x = std::stod(xs, &usedX);
            const double y = std::stod(ys, &usedY);
            // Both halves must be used up: "1,2,3" splits into "1" and "2,3", and the second half
            // uses just 1 of its 3 characters. The isfinite tests are needed because infinity
            // passes the comparison with 0.
            if (usedX == xs.size() && usedY == ys.size() && x >= 0 && y >= 0 && std::isfinite(x) && std::isfinite(y))
              return {};
          }
        } catch (const std::exception&) {
        }
        return "'" + text + "' is not a window point X,Y (two numbers of pixels from the top-left, neither below 0)";
      },
      "X,Y");
}

// A port: a whole number from 0 (a free one) to 65535.
CLI::Validator Port() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // The order matters: stoi runs just on one to five digits, so it can neither throw nor
        // overflow. 99999 gets that far and is then refused by the limit.
        if (!text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos &&
            std::stoi(text) <= 65535)
          return {};
        return "'" + text + "' is not a port (a whole number from 0, a free one, to 65535)";
      },
      "PORT");
}

}  // namespace

// The options are bound to fields of result.options, so parsing writes straight into the value
// returned, and a field whose option is absent keeps its default. The option pointers are kept to
// ask later, through count(), what was really given.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"Cube Train: steer a train of numbered cubes, eat, merge and cut the others.", "cubetrain"};
  cli.set_version_flag("--version", std::string("cubetrain ") + CUBETRAIN_VERSION);
  cli.add_option("--data-dir", o.dataDir, "Folder for saves, settings and logs (default: $XDG_DATA_HOME/cubetrain)");
  cli.add_option("--assets", o.assetsDir, "Folder of the shipped data assets (default: found automatically)")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU, on a simulated clock");
  auto* clockOffset =
      cli.add_option("--clock-offset", o.clockOffsetHours,
                     "Shift the game's local clock by HOURS (may be negative), to try the timed rewards")
          ->check(Finite())
          ->check(CLI::Range(-MAX_CLOCK_OFFSET_HOURS, MAX_CLOCK_OFFSET_HOURS));
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the random source; the same seed plays the same run")
                   ->check(Seed());
  auto* frames = cli.add_option("--frames", o.frames, "Headless: stop after N frames")->check(Positive(true));
  auto* seconds =
      cli.add_option("--seconds", o.seconds, "Headless: stop after S seconds of game time")->check(Positive(false));
  // An exclusion works both ways, so stating it on one of the two options is enough.
  frames->excludes(seconds);
  auto* opened = cli.add_option("--opened-from-notification", o.openedFromNotification,
                 "Start as if the player had tapped the reminder with this id");
  auto* shot = cli.add_option("--screenshot", o.screenshot,
                              "Windowed: save what the window shows as a PNG after --after seconds, then quit");
  auto* after = cli.add_option("--after", o.after,
                               "Seconds of real time before the screenshot (default 2), or before a recorded "
                               "windowed run ends")
                    ->check(Positive(false));
  // Holds the raw text, because the parser fills a string here; it is split into a point after the
  // parse. It must outlive the call to parse.
  std::string press;
  auto* pressOption = cli.add_option("--press", press, "Windowed: hold a touch at window point X,Y from the start")
                          ->check(WindowPoint());
  cli.add_option("--msaa", o.multisamples, "Windowed: samples per pixel for smooth edges: 0, 2, 4 or 8 (default 4)")
      ->check(CLI::IsMember({0, 2, 4, 8}));
  auto* mode = cli.add_option("--mode", o.mode, "Play one match of this mode: hunting, survival or event (windowed: you steer)")
                   ->check(CLI::IsMember({"hunting", "survival", "event"}));
  mode->excludes(frames)->excludes(seconds);
  auto* bot = cli.add_flag("--bot", o.bot, "A bot steers the player's train (headless, else it runs straight; or in the window)");
  auto* fresh = cli.add_flag("--fresh", o.fresh,
                             "Headless match: keep a new player's profile (plays the first mode card's mode)");
  auto* maxSeconds = cli.add_option("--max-seconds", o.maxSeconds,
                                    "Headless match: stop after S game seconds of play (end state \"limit\")")
                         ->check(Positive(false));
  auto* json = cli.add_flag("--json", o.json, "Headless match or tour: print the summary as one JSON object");
  auto* tour = cli.add_flag("--tour", o.tour,
                            "Headless: visit every meta-game screen, claim, buy, rename, toggle, and print the changes");
  tour->excludes(mode);
  auto* screen = cli.add_option("--screen", o.screen,
                                "Windowed: open one meta-game screen: daily, idle, spin, skins, trails, shop, upgrade, "
                                "ranking, event, eventshop, name or settings")
                     ->check(CLI::IsMember({"daily", "idle", "spin", "skins", "trails", "shop", "upgrade", "ranking",
                                            "event", "eventshop", "name", "settings"}));
  screen->excludes(mode)->excludes(tour);
  auto* trace = cli.add_option("--trace", o.trace, "Headless match: write one JSON line per match event to FILE")
                    ->check(WritableFile());
  // This asks for --mode alone; that both options also need --headless is checked after the parse.
  for (CLI::Option* option : {fresh, maxSeconds}) option->needs(mode);
  auto* realtime = cli.add_flag("--realtime", o.realtime,
                                "Headless: pace the run on the wall clock (it plays the same), so the data server "
                                "can be used while it runs");
  auto* dataServerPort = cli.add_option("--data-server-port", o.dataServerPort,
                 "Port of the developers' save-data server instead of the build setting's; 0 chooses a free one "
                 "(it opens only for the developer's player name; the port in use is printed)")
      ->check(Port());
  realtime->excludes(tour);
  auto* record = cli.add_option("--record", o.record,
                                "Write a replay of the run to FILE (headless, or the window's: then its summary is "
                                "printed at the end, and --trace and --json apply)")
                     ->check(WritableFile());
  auto* script = cli.add_option("--input-script", o.inputScript,
                                "Windowed: play FILE's presses, drags, back key and closing as the window's own "
                                "events (lines 'FRAME down|move|up X Y', 'FRAME back', 'FRAME resize W H', 'FRAME quit')")
                     ->check(CLI::ExistingFile);
  auto* replay = cli.add_option("--replay", o.replay,
                                "Headless: play the replay FILE back (its own settings; --trace and --json apply)")
                     ->check(CLI::ExistingFile);
  // A replay brings its own settings, so options that would change the run are refused. --mode is
  // missing from this list because it gets its own message below; --trace and --json stay allowed.
  replay->excludes(record)->excludes(seed)->excludes(frames)->excludes(seconds)->excludes(bot)->excludes(fresh)
      ->excludes(maxSeconds)->excludes(tour)->excludes(screen)->excludes(clockOffset)
      ->excludes(opened)->excludes(dataServerPort);
  record->excludes(tour);
  try {
    cli.parse(argc, argv);
    // The counts are added up, so a single one of these options is enough to refuse a headless
    // run.
    if (o.headless && (shot->count() + pressOption->count() + screen->count() + script->count() + after->count()) > 0)
      throw CLI::ValidationError("--screenshot, --after, --press, --screen and --input-script",
                                 "they need the window; leave out --headless");
    // The default of 2 seconds is already in the field, so just the count shows whether the option
    // was given.
    if (after->count() > 0 && shot->count() == 0 && record->count() == 0)
      throw CLI::RequiresError("--after", "--screenshot or --record");
    // Match events need a match, which comes either from --mode or from a replay.
    if (o.headless && trace->count() > 0 && mode->count() == 0 && replay->count() == 0)
      throw CLI::RequiresError("--trace", "--mode");
    if (replay->count() > 0 && !o.headless)
      throw CLI::ValidationError("--replay", "it plays headless; add --headless");
    if (replay->count() > 0 && mode->count() > 0)
      throw CLI::ValidationError("--replay", "it plays the recording's own mode; leave out --mode");
    // A windowed run that records also prints a summary, so --json and --trace are left out of the
    // headless check below. For example, --record with --json passes without --headless, while
    // --record with --tour does not.
    const std::size_t windowedRecord = !o.headless && record->count() > 0 ? 1 : 0;
    if (!o.headless && (fresh->count() + maxSeconds->count() + tour->count() + realtime->count() +
                        (windowedRecord ? 0 : json->count() + trace->count())) > 0)
      throw CLI::ValidationError("--fresh, --max-seconds, --json, --trace, --tour and --realtime",
                                 "they are for headless runs; add --headless (a recorded windowed run takes "
                                 "--json and --trace)");
    // --bot needs a match or a tour even in a recorded windowed run. The replay test is there for
    // --json, since --bot and --replay already exclude each other.
    if ((bot->count() + (windowedRecord ? 0 : json->count())) > 0 && mode->count() == 0 && !o.tour &&
        o.replay.empty())
      throw CLI::ValidationError("--bot and --json", "they need --mode or --tour");
  } catch (const CLI::CallForHelp& e) {
    // Help and version arrive as exceptions derived from ParseError, so their handlers must stand
    // before the general one; otherwise they would be reported as errors with code 2. cli.exit
    // prints the text and returns the code.
    result.exitCode = cli.exit(e);
    return result;
  } catch (const CLI::CallForVersion& e) {
    result.exitCode = cli.exit(e);
    return result;
  } catch (const CLI::ParseError& e) {
    std::cerr << "cubetrain: " << e.what() << "\nRun 'cubetrain --help' for the options.\n";
    // A set exitCode tells the caller to stop; the options may be half filled at this point.
    result.exitCode = 2;
    return result;
  }
  // Tells an explicit --seed 0 from no seed at all, which the value alone cannot show.
  o.seedGiven = seed->count() > 0;
  o.afterGiven = after->count() > 0;
  if (pressOption->count() > 0) {
    // WindowPoint has already made sure that there is a comma with a number on each side, so find
    // cannot fail here: "120,45" becomes (120, 45). Without --press the optional stays empty.
    const std::size_t comma = press.find(',');
    o.press = glm::vec2(std::stof(press.substr(0, comma)), std::stof(press.substr(comma + 1)));
  }
  return result;
}

}  // namespace app
