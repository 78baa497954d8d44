/*
 * Feeds argument lists to the command line parser and checks the options it returns, its exit code
 * and what it prints. Accepted lines are compared option by option, with a second parse showing
 * the defaults where that matters. Refused lines must give exit code 2 and a message on stderr,
 * which the tests capture around the call. The larger refusal tests are tables, so a new rule is
 * usually covered by adding a row.
 */
#include "app/command_line.hpp"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a program name in front, as a real argv has, so the caller lists only the options. The list
// is taken by value because it is changed here.
app::ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "cubetrain");
  std::vector<const char*> argv;
  // These pointers borrow from the strings in args, so the insertion above has to come first: it
  // may move the strings and leave earlier pointers dangling.
  for (const auto& a : args) argv.push_back(a.c_str());
  return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
  const auto r = Parse({"--data-dir", "/tmp/x", "--headless", "--seed", "42", "--frames", "120",
                        "--opened-from-notification", "7"});
  // An ASSERT ends the test here, so the checks below never run on the options of a refused line.
  ASSERT_FALSE(r.exitCode);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.frames, 120u);
  EXPECT_FALSE(r.options.seconds);
  EXPECT_EQ(r.options.openedFromNotification, "7");
  // seedGiven tells a typed seed from the default one, which the seed's value alone could not do.
  EXPECT_FALSE(Parse({}).options.seedGiven);
}

// Each row is parsed by itself. The row with --frames 3 and --seconds 2 holds two values that are
// fine alone and is refused for the pair; 0 and 1.5 show that a frame count must be whole and
// above zero.
TEST(CommandLineTest, BadArgumentsExitWithTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames", "x"}, {"--frames", "0"},  {"--frames", "1.5"}, {"--seconds", "-1"},
      {"--seed", "abc"}, {"--bogus"},        {"--frames", "3", "--seconds", "2"}, {"--assets", "/no/such/folder"}};
  // One capture spans the whole loop, so err gathers the messages of every row, and the search
  // below looks for the one from the first row. GoogleTest allows a single stderr capture at a
  // time, so it must be fetched before another begins.
  testing::internal::CaptureStderr();
  for (const auto& args : bad) EXPECT_EQ(Parse(args).exitCode, 2) << args[0];
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("'x' is not a whole number above 0"), std::string::npos) << err;
}

// Help and version are answers rather than errors, so their text is expected on stdout and the
// exit code is 0.
TEST(CommandLineTest, HelpAndVersionExitWithZero) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--help"}).exitCode, 0);
  EXPECT_EQ(Parse({"--version"}).exitCode, 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("--data-dir"), std::string::npos);
  EXPECT_NE(out.find("cubetrain "), std::string::npos);
}

}  // namespace

namespace {

TEST(CommandLineTest, ReadsTheWindowOptions) {
  const auto r = Parse({"--screenshot", "shot.png", "--after", "1.5", "--press", "400,700.5", "--msaa", "0"});
  ASSERT_FALSE(r.exitCode);
  EXPECT_EQ(r.options.screenshot, "shot.png");
  EXPECT_DOUBLE_EQ(r.options.after, 1.5);
  ASSERT_TRUE(r.options.press);
  // Both coordinates are exact in a float, so comparing them without a tolerance is sound.
  EXPECT_EQ(*r.options.press, glm::vec2(400.0f, 700.5f));
  EXPECT_EQ(r.options.multisamples, 0);
  EXPECT_FALSE(Parse({}).options.press);
  // Without the option the sample count is 4, so the 0 read above must come from the command line.
  EXPECT_EQ(Parse({}).options.multisamples, 4);
}

TEST(CommandLineTest, BadWindowOptionsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // a piece of what the player is told
  } cases[] = {
      {{"--press", "400"}, "'400' is not a window point X,Y"},
      {{"--press", "a,b"}, "'a,b' is not a window point X,Y"},
      {{"--press", "-1,5"}, "'-1,5' is not a window point X,Y"},
      {{"--press", "1,2,3"}, "'1,2,3' is not a window point X,Y"},
      {{"--press", "1,"}, "'1,' is not a window point X,Y"},
      {{"--after", "2"}, "--screenshot"},  // a wait for no screenshot
      {{"--screenshot", "a.png", "--after", "0"}, "'0' is not a number above 0"},
      {{"--screenshot", "a.png", "--after", "soon"}, "'soon' is not a number above 0"},
      {{"--headless", "--screenshot", "a.png"}, "leave out --headless"},
      {{"--headless", "--press", "1,1"}, "leave out --headless"},
      {{"--msaa", "3"}, "--msaa"},
  };
  for (const Case& c : cases) {
    // The capture is opened and fetched for each row, so a message can only satisfy the row that
    // caused it.
    testing::internal::CaptureStderr();
    const auto r = Parse(c.args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.exitCode, 2) << c.args[0] << " " << c.args.back();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace

namespace {

// Covers headless and windowed runs, since several options are accepted in only one of them or
// need a partner. Each parse is a complete valid line, and the refused combinations are in
// BadMatchOptionsSayWhatIsWrong.
TEST(CommandLineTest, ReadsTheMatchOptions) {
  const auto r = Parse({"--headless", "--mode", "survival", "--seed", "9", "--bot", "--max-seconds", "30.5",
                        "--json", "--trace", "t.jsonl"});
  ASSERT_FALSE(r.exitCode);
  EXPECT_EQ(r.options.mode, "survival");
  EXPECT_TRUE(r.options.bot);
  EXPECT_EQ(r.options.maxSeconds, 30.5);
  EXPECT_TRUE(r.options.json);
  EXPECT_EQ(r.options.trace, "t.jsonl");
  // The same kind of run with the optional parts left out, to show that none of them is switched
  // on by --mode alone.
  const auto plain = Parse({"--headless", "--mode", "hunting"});
  EXPECT_FALSE(plain.options.bot);
  EXPECT_FALSE(plain.options.maxSeconds);
  EXPECT_FALSE(plain.options.realtime);
  EXPECT_FALSE(plain.options.dataServerPort) << "the build setting's port";
  const auto paced = Parse({"--headless", "--mode", "hunting", "--realtime", "--data-server-port", "0"});
  ASSERT_FALSE(paced.exitCode);
  EXPECT_TRUE(paced.options.realtime);
  EXPECT_EQ(paced.options.dataServerPort, 0) << "0: a free port";
  // The port needs neither --headless nor --mode, unlike --realtime, which is refused without
  // --headless.
  EXPECT_EQ(Parse({"--data-server-port", "9000"}).options.dataServerPort, 9000) << "windowed too";
  // --bot is accepted in a window when a mode is given, and --press goes with it; --press together
  // with --headless is refused.
  const auto windowed = Parse({"--mode", "event", "--screenshot", "m.png", "--press", "10,20", "--bot"});
  ASSERT_FALSE(windowed.exitCode);
  EXPECT_EQ(windowed.options.mode, "event");
  EXPECT_FALSE(windowed.options.headless);
  EXPECT_TRUE(windowed.options.bot);
  // A windowed run is recorded with its summary and trace; --after alone ends it.
  const auto recorded = Parse({"--mode", "hunting", "--record", "r.replay", "--trace", "t.jsonl", "--json", "--after",
                               "4", "--input-script", "/proc/self/status"});
  ASSERT_FALSE(recorded.exitCode);
  EXPECT_EQ(recorded.options.record, "r.replay");
  EXPECT_TRUE(recorded.options.afterGiven);
  // The path only has to name a file that exists, as a missing script is refused while parsing;
  // its contents play no part here.
  EXPECT_EQ(recorded.options.inputScript, "/proc/self/status");
}

// The rows cover unknown modes, options lacking their partner, options that exclude each other,
// values out of range and unusable paths. Two values sit just past a limit: 18446744073709551616
// is 2 to the 64th, one more than a 64-bit seed can hold, and 65536 is one more than the highest
// port. Mode names are case-sensitive, so "Hunting" is refused where "hunting" is read.
TEST(CommandLineTest, BadMatchOptionsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
    // Null for rows that don't check this. A replay without --headless must be told to add it but
    // not hear about --mode, while one that gives both --headless and --mode must be told to drop
    // the mode and not to add --headless.
    const char* notSaid = nullptr;  // advice that does not fit these arguments
  } cases[] = {
      {{"--headless", "--mode", "arcade"}, "--mode"},
      {{"--headless", "--mode", "Hunting"}, "--mode"},
      {{"--mode", "hunting", "--max-seconds", "5"}, "add --headless"},
      {{"--mode", "hunting", "--json"}, "add --headless"},
      {{"--headless", "--bot"}, "--mode"},
      {{"--headless", "--json"}, "--mode"},
      {{"--headless", "--trace", "t.jsonl"}, "--mode"},
      {{"--headless", "--max-seconds", "5"}, "--mode"},
      {{"--headless", "--mode", "event", "--max-seconds", "0"}, "'0' is not a number above 0"},
      {{"--headless", "--mode", "event", "--max-seconds", "soon"}, "'soon' is not a number above 0"},
      {{"--headless", "--mode", "event", "--frames", "10"}, "--frames"},
      {{"--headless", "--mode", "event", "--seed", "-1"}, "'-1' is not a seed"},
      {{"--headless", "--mode", "event", "--seed", "18446744073709551616"}, "'18446744073709551616' is not a seed"},
      {{"--headless", "--mode", "event", "--trace", "/no/such/folder/t.jsonl"}, "the folder of '/no/such/folder/t.jsonl'"},
      {{"--headless", "--mode", "event", "--trace", "/tmp"}, "'/tmp' is a folder"},
      {{"--realtime"}, "add --headless"},
      {{"--headless", "--tour", "--realtime"}, "--realtime"},
      {{"--headless", "--data-server-port", "65536"}, "'65536' is not a port"},
      {{"--headless", "--data-server-port", "-1"}, "'-1' is not a port"},
      {{"--headless", "--data-server-port", "http"}, "'http' is not a port"},
      {{"--headless", "--input-script", "/proc/self/status"}, "leave out --headless"},
      {{"--headless", "--after", "3"}, "leave out --headless"},
      {{"--after", "3"}, "--screenshot or --record"},
      {{"--input-script", "/no/such.script"}, "/no/such.script"},
      {{"--trace", "t.jsonl"}, "add --headless"},
      {{"--replay", "/proc/self/status"}, "add --headless", "--mode"},
      {{"--headless", "--mode", "event", "--replay", "/proc/self/status"}, "leave out --mode", "add --headless"},
      {{"--headless", "--replay", "/proc/self/status", "--opened-from-notification", "7"}, "--opened-from-notification"},
      {{"--headless", "--replay", "/proc/self/status", "--data-server-port", "0"}, "--data-server-port"},
      {{"--headless", "--replay", "/proc/self/status", "--seed", "3"}, "--seed"},
      {{"--headless", "--replay", "/proc/self/status", "--clock-offset", "24"}, "--clock-offset"},
      {{"--headless", "--replay", "/no/such.replay"}, "/no/such.replay"},
      {{"--headless", "--record", "/no/such/folder/r.replay"}, "the folder of '/no/such/folder/r.replay'"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const auto r = Parse(c.args);
    const std::string err = testing::internal::GetCapturedStderr();
    // The last argument labels a failure because most rows begin with the same --headless.
    EXPECT_EQ(r.exitCode, 2) << c.args.back();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // The test for null is needed because std::string::find must not be given a null pointer.
    if (c.notSaid) {
      EXPECT_EQ(err.find(c.notSaid), std::string::npos) << err;
    }
  }
}

}  // namespace

namespace {

// The offset is in hours and may be fractional or negative. The refused 1e9 hours is roughly
// 114,000 years, far beyond the range. nan is a case of its own: it parses as a number but
// compares false with every bound, so a check for "too small or too large" alone would let it
// pass.
TEST(CommandLineTest, ReadsTheClockOffsetEitherWayWithinACentury) {
  EXPECT_DOUBLE_EQ(Parse({"--clock-offset", "23.5"}).options.clockOffsetHours, 23.5);
  EXPECT_DOUBLE_EQ(Parse({"--clock-offset", "-48"}).options.clockOffsetHours, -48.0);
  EXPECT_DOUBLE_EQ(Parse({}).options.clockOffsetHours, 0.0);
  // The three refusals share one capture, so the last check asks only that the option is named
  // somewhere in it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Parse({"--clock-offset", "1e9"}).exitCode, 2);
  EXPECT_EQ(Parse({"--clock-offset", "soon"}).exitCode, 2);
  EXPECT_EQ(Parse({"--clock-offset", "nan"}).exitCode, 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("--clock-offset"), std::string::npos) << err;
}

}  // namespace
