/*
 * Checks how records turn into JSON and back. A record lists its fields through Fields, and
 * JsonWrapper writes them in that order and, on reading, overwrites those whose keys are present.
 * Most tests start from the values of Sample and compare records by their JSON text, which covers
 * the listed fields at once.
 */
#include "framework/json_wrapper.hpp"

#include "tests/framework/save_test_record.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

using Quilnar::JsonError;
using Quilnar::JsonWrapper;
using test::SaveTestRecord;

// The last two fields, newSkinTag and payload, keep their defaults, so the written text also shows
// an absent list and an empty value.
SaveTestRecord Sample() {
  SaveTestRecord r{};
  r.name = "Player123456";
  r.coin = 9007199254740993;  // above 2^53: must survive exactly
  r.level = -3;
  r.claimIdle = 638400000000000000;
  r.bestTime = 0.1f;
  r.trialTicket = true;
  r.ownedSkin = {4, 2};
  return r;
}

TEST(JsonWrapperTest, WritesFieldsInDeclarationOrderCompactly) {
  // The float 0.1f has to come out as 0.1. Widened to a double first, it would be written as
  // 0.10000000149011612.
  EXPECT_EQ(JsonWrapper::ToJson(Sample(), false),
            R"({"name":"Player123456","coin":9007199254740993,"level":-3,"claimIdle":638400000000000000,)"
            R"("bestTime":0.1,"trialTicket":true,"ownedSkin":[4,2],"newSkinTag":null,"payload":""})");
  const std::string pretty = JsonWrapper::ToJson(Sample(), true);
  EXPECT_EQ(pretty.substr(0, 28), "{\n    \"name\": \"Player123456\"");
}

TEST(JsonWrapperTest, ReadsBackWhatItWrote) {
  SaveTestRecord back{};
  // Starts with a list in place, so the null in the text has something to clear.
  back.newSkinTag = std::vector<std::int32_t>{7};
  JsonWrapper::FromJsonOverwrite(JsonWrapper::ToJson(Sample()), back);
  EXPECT_EQ(JsonWrapper::ToJson(back), JsonWrapper::ToJson(Sample()));
  EXPECT_FALSE(back.newSkinTag.has_value());  // a null list is an absent one
}

TEST(JsonWrapperTest, OverwritesOnlyKnownKeysThatArePresent) {
  // One call covers a key that is set, an unknown key with nested content that is skipped, and
  // fields that are missing from the text and keep their values.
  SaveTestRecord r = Sample();
  // Trailing NULs are the cipher's zero padding.
  JsonWrapper::FromJsonOverwrite(std::string(R"({"coin":5,"unknown":{"deep":[1]},"newSkinTag":[1,2]})") +
                                     std::string(7, '\0'),
                                 r);
  EXPECT_EQ(r.coin, 5);
  EXPECT_EQ(r.name, "Player123456");
  EXPECT_EQ(r.ownedSkin, (std::vector<std::int32_t>{4, 2}));
  EXPECT_EQ(r.newSkinTag, (std::vector<std::int32_t>{1, 2}));
}

TEST(JsonWrapperTest, RefusesBadTextsNamingTheFieldAndChangesNothing) {
  // Most rows put a valid name before the bad field. A reader that wrote fields as it went would
  // leave "x" behind, and the comparison with Sample would catch it. The limits are those of the
  // field types: 3000000000 is above the 32-bit maximum of 2147483647, and 1e300 fits a double but
  // not a float.
  const struct {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"coin":)", "not valid"},
      {R"([1,2])", "expected an object"},
      {R"({"name":"x","coin":"many"})", "\"coin\": expected a whole number"},
      {R"({"name":"x","level":3000000000})", "\"level\": expected a whole number in range"},
      {R"({"name":"x","level":1.5})", "\"level\""},
      {R"({"name":"x","coin":1e300})", "\"coin\": expected a whole number in range"},
      {R"({"name":"x","bestTime":1e300})", "\"bestTime\": expected a number in range"},
      {R"({"name":"x","ownedSkin":[1,"two"]})", "\"ownedSkin[1]\""},
      {R"({"name":"x","trialTicket":1})", "\"trialTicket\": expected true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    SaveTestRecord r = Sample();
    try {
      JsonWrapper::FromJsonOverwrite(c.json, r);
      ADD_FAILURE() << "accepted";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
    EXPECT_EQ(JsonWrapper::ToJson(r), JsonWrapper::ToJson(Sample()));
  }
}

// Has no default member initialisers, so the tests create it through Outer with empty braces,
// which zeroes the slots.
struct Nested {
  static constexpr auto Fields() {
    return std::tuple{Quilnar::Field{"slots", &Nested::slots}, Quilnar::Field{"names", &Nested::names}};
  }
  std::array<std::int32_t, 3> slots;
  std::map<std::string, std::string> names;
};
struct Outer {
  static constexpr auto Fields() { return std::tuple{Quilnar::Field{"inner", &Outer::inner}}; }
  Nested inner;
};

TEST(JsonWrapperTest, HandlesNestedRecordsFixedArraysAndMaps) {
  Outer o{};
  o.inner.slots = {1, 2, 3};
  o.inner.names = {{"b", "x"}};
  const std::string json = JsonWrapper::ToJson(o);
  EXPECT_EQ(json, R"({"inner":{"slots":[1,2,3],"names":{"b":"x"}}})");
  Outer back{};
  JsonWrapper::FromJsonOverwrite(json, back);
  EXPECT_EQ(back.inner.slots, o.inner.slots);
  EXPECT_EQ(back.inner.names, o.inner.names);
  // One value for three slots is an error. The remaining slots are not silently left as they were.
  EXPECT_THROW(JsonWrapper::FromJsonOverwrite(R"({"inner":{"slots":[1]}})", back), JsonError);
}

}  // namespace
