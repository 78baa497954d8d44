// The kept-buffer trace line must read as the JSON library's own compact dump, byte for
// byte, or trace files would change with the writer.
#include "sdk/json_line.hpp"

#include "engine/core/log.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// An indent of -1 gives the one-line form, and false for ASCII-only output leaves UTF-8 bytes as
// they are. The replace handler puts U+FFFD where bytes are not valid UTF-8; the library's default
// handler would throw instead.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

TEST(JsonLineTest, TextsAreWrittenAsTheLibraryDumpsThem) {
  // The NUL is added as a separate char, because building a std::string from a literal stops at
  // the first NUL. In the last text \xff and \xfe can never occur in UTF-8, and the closing \xc3
  // is a lead byte whose second byte is missing.
  const std::string texts[] = {"",
                               "plain",
                               "quote \" and back\\slash",
                               std::string("tab\tnew\nline\x01\x1f") + '\0' + "end",
                               "caf\xc3\xa9 \xe2\x82\xac",
                               "bad \xff\xfe utf-8 \xc3"};
  sdk::JsonLine line;
  for (const std::string& text : texts) {
    // Each text is used once as a value and once as a name, so both places must escape alike; the
    // first round gives an empty name. One line object serves all rounds, so Begin() must drop
    // what the round before left.
    line.Begin().Text("event", text).Text(text, "as a name").End();
    Json expected;
    // An ordered_json keeps names in the order they are added, so these must follow the order of
    // the calls above.
    expected["event"] = text;
    expected[text] = "as a name";
    EXPECT_EQ(line.View(), Dump(expected)) << "text: " << text;
  }
}

TEST(JsonLineTest, NumbersAndFlagsAreWrittenAsTheLibraryDumpsThem) {
  // The numbers cover both fixed and exponent notation, since 1e16 is dumped as 1e+16 while
  // 123456.789 stays plain. NaN and infinity have no JSON form and the library dumps them as null.
  const double numbers[] = {0.0,    -0.0,        1.0,      0.1,      1e-05,         0.00012345, 123456.789,
                            1e16,   1.5e300,     -2.5e-7,  0.0046291, 26.716666666, 1.0 / 3.0,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  sdk::JsonLine line;
  for (const double number : numbers) {
    line.Begin().Number("revenue", number).Integer("amount", -42).Bool("ok", true).Bool("no", false).End();
    Json expected;
    expected["revenue"] = number;
    expected["amount"] = -42;
    expected["ok"] = true;
    expected["no"] = false;
    EXPECT_EQ(line.View(), Dump(expected)) << "number: " << number;
  }
  // INT64_MIN has no positive counterpart in 64 bits, so its digits cannot be had by simply
  // negating it.
  line.Begin().Value("list", Json::array({1, "a", nullptr})).Integer("big", INT64_MIN).End();
  EXPECT_EQ(line.View(), R"({"list":[1,"a",null],"big":-9223372036854775808})");
  line.Begin().End();
  EXPECT_EQ(line.View(), "{}");
}

TEST(JsonLineTest, UtcTimeMatchesTheTraceClockText) {
  // 1714564800 whole seconds give 12:00:00 on that day, and the remaining 250 ms must appear as
  // .250.
  const auto time = std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564800250));
  sdk::JsonLine line;
  line.Begin().UtcTime("time", time).End();
  EXPECT_EQ(line.View(), R"({"time":"2024-05-01T12:00:00.250Z"})");
}

using JsonLineFileTest = test::EngineFixture;

TEST_F(JsonLineFileTest, LinesAreAppendedIntoAFolderMadeOnDemandAndAFailureIsNamed) {
  // Neither of the two nested folders exists yet, so the first append has to create both.
  const std::filesystem::path file = DataFolder() / "deep" / "er" / "trace.jsonl";
  sdk::JsonLine line;
  // AppendTo() ends the line with a newline that View() does not hold, and the second call must
  // add to the file, not replace it.
  line.Begin().Integer("n", 1).End().AppendTo(file);
  line.Begin().Integer("n", 2).End().AppendTo(file);
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(), "{\"n\":1}\n{\"n\":2}\n");

  std::ofstream(DataFolder() / "blocker") << "a file";
  engine::LogCapture log;
  line.AppendTo(DataFolder() / "blocker" / "x");  // a file stands where the folder should be
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "blocker"));
  line.AppendTo(file.parent_path());  // a folder stands where the file should be
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (file.parent_path()).string()));
  EXPECT_EQ(line.View(), "{\"n\":2}") << "the line is kept as it was";
}

}  // namespace
