/*
 * Pins down the results of small helpers for number texts, angles, bytes, lists, random draws,
 * coroutines, coloured logging and tables keyed by an enum. Most tests feed a table of inputs,
 * including the extremes, and compare exact results, so a changed rounding or limit shows up as a
 * failing row. Helpers that draw random values, work on scene objects or log run under the engine
 * fixture; the others need no engine. The Pick enum is numbered out of order on purpose, to
 * separate a value's position from its number.
 */
#include "framework/utils.hpp"

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "framework/enum_resource.hpp"
#include "framework/log_utils.hpp"
#include "tests/support/engine_fixture.hpp"

namespace game {
// Declared out of numeric order: lookups go by declaration position, not by value.
enum class Pick { Gold = 5, Silver = 1, Bronze = 3 };
}  // namespace game

// Must stand before the first use of Pick with GetRandom or EnumResource, since a template cannot
// be specialised after it has been instantiated.
template <>
struct Quilnar::EnumValues<game::Pick> {
  // The order here gives the positions: Gold is 0, Silver 1 and Bronze 2, although their values
  // are 5, 1 and 3.
  static constexpr std::array values{game::Pick::Gold, game::Pick::Silver, game::Pick::Bronze};
};

namespace {

using game::Pick;
using Quilnar::EnumResource;
using Quilnar::LogUtils;
using Quilnar::Utils;

// Shortening starts at 10000 in size and cuts digits off without rounding, so 99999 gives 99K. T
// is the largest unit, so bigger numbers just grow in front of it. LLONG_MIN is listed because its
// positive counterpart does not fit in 64 bits, so simply flipping the sign would overflow.
TEST(UtilsTest, NumberToKMB) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {9999, "9999"},
      {10000, "10K"},
      {99999, "99K"},
      {999999, "999K"},
      {10000000, "10M"},
      {123456789, "123M"},
      {-25000, "-25K"},
      {-9999, "-9999"},
      {10'000'000'000, "10B"},
      {99'999'999'999'999, "99T"},
      {LLONG_MAX, "9223372T"},
      {LLONG_MIN, "-9223372T"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(Utils::NumberToKMB(number), text) << number;
}

// Unlike NumberToKMB, this one rounds to at most two decimals and drops trailing zeros: 1005 is
// 1.005K and becomes 1.01K. The unit is picked before rounding, so 999.999 turns into 1000 and not
// 1K. Negative numbers and NaN give 0, and beyond the last unit the number grows instead, as in
// 1000EE.
TEST(UtilsTest, NumberToKMBWithDot) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},        {-5.0f, "0"},         {std::numeric_limits<float>::quiet_NaN(), "0"},
      {0.5f, "0.5"},      {0.004f, "0"},        {999.0f, "999"},
      {999.999f, "1000"}, {1000.0f, "1K"},      {1234.0f, "1.23K"},
      {1005.0f, "1.01K"}, {1500000.0f, "1.5M"}, {2.5e12f, "2.5T"},
      {1e24f, "1DD"},     {1e27f, "1EE"},       {1e30f, "1000EE"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(Utils::NumberToKMBWithDot(n), text) << n;
}

TEST(UtilsTest, AnglesAndPlaneGeometry) {
  // Whole turns are removed until the angle lies from 0 up to but not including 360: 725 loses two
  // turns and leaves 5, while 360 itself becomes 0.
  const std::pair<float, float> clamps[] = {{360, 0}, {-10, 350}, {725, 5},        {0, 0},
                                            {720, 0}, {-360, 0},  {359.5f, 359.5f}};
  for (const auto& [angle, expected] : clamps) EXPECT_FLOAT_EQ(Utils::Clamp0360(angle), expected) << angle;

  // Positive degrees turn counter-clockwise with y pointing up, so (1, 0) turned by 90 becomes (0,
  // 1). Sine and cosine are inexact in floats, hence the tolerance below.
  const struct {
    glm::vec2 v;
    float degrees;
    glm::vec2 expected;
  } rotations[] = {
      {{1, 0}, 90, {0, 1}}, {{1, 0}, 180, {-1, 0}}, {{0, 2}, -90, {2, 0}}, {{1, 1}, 45, {0, std::sqrt(2.0f)}}};
  for (const auto& r : rotations) {
    const glm::vec2 turned = Utils::RotateVector2(r.v, r.degrees);
    EXPECT_NEAR(turned.x, r.expected.x, 1e-5f) << r.degrees;
    EXPECT_NEAR(turned.y, r.expected.y, 1e-5f) << r.degrees;
  }

  // Points on the border count as inside, corners such as (-1, 4) included; a point is outside as
  // soon as one coordinate passes its limit.
  const glm::vec2 bl{-1, -2}, tr{3, 4};
  const std::pair<glm::vec2, bool> points[] = {{{0, 0}, false},     {{-1, 4}, false},   {{3, -2}, false},
                                               {{-1.01f, 0}, true}, {{0, 4.01f}, true}, {{3.5f, 5}, true}};
  for (const auto& [p, outside] : points) EXPECT_EQ(Utils::Outside(p, bl, tr), outside) << p.x << "," << p.y;
}

TEST(UtilsTest, BytesRoundTripMostSignificantFirst) {
  for (std::int32_t i : {0, 1, -1, 0x12345678, INT_MIN, INT_MAX}) {
    // Not const, because GetInt reverses the array it is given. Reading the same array twice would
    // therefore give a different number.
    auto bytes = Utils::GetBytes(i);
    EXPECT_EQ(Utils::GetInt(bytes), i);
  }
  auto bytes = Utils::GetBytes(0x12345678);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0x12, 0x34, 0x56, 0x78}));
  Utils::GetInt(bytes);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0x78, 0x56, 0x34, 0x12}));  // reversed in place

  // Only the tail 00 00 01 02 is read, giving 0x0102 or 258; the leading 0xAA must have no effect.
  std::vector<std::uint8_t> longer{0xAA, 0x00, 0x00, 0x01, 0x02};
  EXPECT_EQ(Utils::GetInt(longer), 0x0102);  // the last four, most significant first
  std::vector<std::uint8_t> shorter{1, 2, 3};
  EXPECT_THROW(Utils::GetInt(shorter), std::invalid_argument);
}

TEST(UtilsTest, ListHelpers) {
  const std::vector<int>* none = nullptr;
  const std::vector<int> empty, one{7};
  EXPECT_TRUE(Utils::IsNullOrEmpty(none));
  EXPECT_TRUE(Utils::IsNullOrEmpty(&empty));
  EXPECT_FALSE(Utils::IsNullOrEmpty(&one));

  std::vector<int> list{1, 2, 3};
  // Growing appends copies of the third argument; shrinking cuts from the end and has no use for
  // it.
  Utils::Resize(list, 5, 9);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 9, 9}));
  Utils::Resize(list, 2, 9);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  EXPECT_THROW(Utils::Resize(list, -1, 9), std::invalid_argument);
}

class UtilsEngineTest : public test::EngineFixture {};

TEST_F(UtilsEngineTest, RandomDrawsCoverEveryChoiceAndNothingElse) {
  std::vector<std::string> list{"a", "b", "c"};
  std::set<std::string> drawn;
  std::set<Pick> picks;
  // With three equally likely choices, 300 draws miss one of them with a chance below 1 in 10^50,
  // so the exact sets can be expected without fixing a seed.
  for (int i = 0; i < 300; ++i) {
    drawn.insert(Utils::GetRandom(list));
    picks.insert(Utils::GetRandom<Pick>());
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
  EXPECT_EQ(picks, (std::set<Pick>{Pick::Gold, Pick::Silver, Pick::Bronze}));
  std::vector<int> empty;
  EXPECT_THROW(Utils::GetRandom(empty), std::out_of_range);
}

TEST_F(UtilsEngineTest, GaussianIsCentredAndLimited) {
  double sum = 0;
  for (int i = 0; i < 4000; ++i) {
    // Both limits may be returned, and the draws centre on the midpoint, 20. With the spread set
    // to 0 a few lines below, that midpoint comes back exactly.
    const double value = Utils::RandomGaussian(10.0, 30.0, 2.0);
    ASSERT_GE(value, 10.0);
    ASSERT_LE(value, 30.0);
    sum += value;
  }
  EXPECT_NEAR(sum / 4000, 20.0, 0.2);
  EXPECT_DOUBLE_EQ(Utils::RandomGaussian(10.0, 30.0, 0.0), 20.0);
  EXPECT_THROW(Utils::RandomGaussian(3.0, 1.0), std::invalid_argument);

  // Equal seeds must give equal draws, which holds only if the generator passed in is really the
  // one used.
  engine::Random a(42), b(42);
  EXPECT_EQ(Utils::RandomGaussian(0.0, 100.0, 5.0, &a), Utils::RandomGaussian(0.0, 100.0, 5.0, &b));
}

TEST_F(UtilsEngineTest, IntegerGaussianNeverReturnsMaxExclusive) {
  // A huge spread puts about half of the double draws exactly on the upper limit.
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    // Integer arguments select the overload whose upper limit is excluded, so results run from 2
    // to 5. Draws that land on 6 have to be brought down to 5, which is why 5 must turn up in the
    // set.
    const int value = Utils::RandomGaussian(2, 6, 1e9);
    ASSERT_GE(value, 2);
    ASSERT_LT(value, 6);
    seen.insert(value);
  }
  EXPECT_TRUE(seen.count(5) && seen.count(2));
}

struct Runner : engine::Component {
  std::vector<std::string> log;
  // The tag is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary would dangle after the first wait.
  engine::Routine Steps(std::string tag, int frames) {
    log.push_back(tag + ".start");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    log.push_back(tag + ".end");
  }
  engine::Routine Both() {
    co_await Utils::WaitAll(*this, Steps("short", 1), Steps("long", 3));
    log.push_back("all done");
  }
};

TEST_F(UtilsEngineTest, WaitAllStartsEveryRoutineAtOnceAndWaitsForTheLast) {
  Runner& runner = Scene().CreateObject("runner").Add<Runner>();
  runner.StartRoutine(runner.Both());
  EXPECT_EQ(runner.log, (std::vector<std::string>{"short.start", "long.start"}));
  RunFrames(2);
  // The short routine has ended after its one frame while the long one still waits, and WaitAll
  // has not let Both go on.
  EXPECT_EQ(runner.log.back(), "short.end");
  RunFrames(2);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"short.start", "long.start", "short.end", "long.end", "all done"}));
}

TEST_F(UtilsEngineTest, DestroyAllChildrenKeepsTheParent) {
  engine::SceneObject& parent = Scene().CreateObject("parent");
  for (const char* name : {"a", "b", "c"}) Scene().CreateObject(name, &parent);
  // Placed under the middle child, "b", to show that a removed child takes its own children with
  // it.
  Scene().CreateObject("grandchild", parent.Child(1));
  Utils::DestroyAllChildren(parent.GetTransform());
  RunFrames(1);
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_FALSE(parent.IsDestroying());
  EXPECT_EQ(Scene().FindByName("grandchild"), nullptr);
  EXPECT_EQ(Scene().ObjectCount(), 1u);
}

class LogUtilsTest : public test::EngineFixture {};  // a quiet console

TEST_F(LogUtilsTest, WrapsInColourMarkUpAtEachLevel) {
  engine::LogCapture log;
  LogUtils::Log("hello");
  LogUtils::LogWarning("careful", "#FF0000");
  LogUtils::LogError("broken");
  const auto lines = log.Lines();
  // Stops the test here when lines are missing, since the checks below index into the list.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
  // The first call names no colour, so this is the default one; the warning below replaces it with
  // its own.
  EXPECT_EQ(lines[0].text, "<color=#03A9F4>hello</color>");
  EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(lines[1].text, "<color=#FF0000>careful</color>");
  EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
  EXPECT_EQ(LogUtils::GetTextWithColor("x", "#000000"), "<color=#000000>x</color>");
}

TEST_F(LogUtilsTest, GetStringJoinsItemsOrSaysNull) {
  const std::vector<int>* none = nullptr;
  const std::vector<int> numbers{1, 2, 3};
  const std::vector<std::string> words{"a", "b"};
  // 1234567 must be written in full; a stream's default six digits would turn it into 1.23457e+06.
  const std::vector<double> fractions{0.5, 2.0, 1234567.0};
  EXPECT_EQ(LogUtils::GetString(none), "null");
  EXPECT_EQ(LogUtils::GetString(&numbers), "1, 2, 3");
  EXPECT_EQ(LogUtils::GetString(words), "a, b");
  EXPECT_EQ(LogUtils::GetString(fractions), "0.5, 2, 1234567");
  // An empty list gives an empty text, so it can be told apart from a null pointer, which gives
  // "null".
  EXPECT_EQ(LogUtils::GetString(std::vector<int>{}), "");
}

TEST(EnumResourceTest, LooksUpByDeclarationPosition) {
  EnumResource<Pick, std::string> table;
  // Items line up with the declaration order. Bronze has the value 3, which would be past the end
  // of this list if it were used as an index, but its position is 2.
  table.items = {"gold", "silver", "bronze"};
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Get(Pick::Silver), "silver");
  EXPECT_EQ(table[Pick::Bronze], "bronze");
  // The operator returns a reference into the table, so writing through it changes the stored
  // item, as the loop below confirms.
  table[Pick::Gold] = "GOLD";
  std::vector<std::pair<Pick, std::string>> pairs;
  for (const auto& [key, item] : table) pairs.emplace_back(key, item);
  EXPECT_EQ(pairs, (std::vector<std::pair<Pick, std::string>>{
                       {Pick::Gold, "GOLD"}, {Pick::Silver, "silver"}, {Pick::Bronze, "bronze"}}));
  EXPECT_EQ(table.Keys().size(), 3u);
}

TEST(EnumResourceTest, MissingItemOrUnlistedValueNamesTheProblem) {
  EnumResource<Pick, int> table;
  // One item short: Gold and Silver are covered, and Bronze at position 2 has none.
  table.items = {1, 2};
  try {
    table.Get(Pick::Bronze);
    FAIL() << "no item for the third value";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("position 2 (2 items for 3 values)"), std::string::npos) << e.what();
  }
  // The cast itself is valid, as an enum class has a fixed underlying type, but 99 is not among
  // the listed values and so has no position.
  EXPECT_THROW(table.Get(static_cast<Pick>(99)), std::out_of_range);
}

}  // namespace
