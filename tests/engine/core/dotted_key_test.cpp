#include "engine/core/dotted_key.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

template <class Json>
void ExpectLookUps() {
  const Json root = Json::parse(R"({"save": {"keyFactor": 7, "list": [1, 2], "": {"x": 1}}, "a.b": 3, "top": 1})");
  struct Case {
    const char* key;
    const char* found;  // the value as JSON text, or nullptr for none
  };
  const Case cases[] = {
      {"top", "1"},
      {"save.keyFactor", "7"},
      {"save", R"({"keyFactor":7,"list":[1,2],"":{"x":1}})"},
      {"save.missing", nullptr},
      {"save.keyFactor.deeper", nullptr},  // a number has no members
      {"save.list.0", nullptr},            // nor has a list
      {"a.b", nullptr},                    // a dot always separates
      {"save..x", "1"},                    // an empty part is the member named ""
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Json* found = engine::DottedKey::Find(root, c.key);
    if (!c.found) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(*found, Json::parse(c.found));
    }
  }
}

TEST(DottedKeyTest, FindsMembersAlongThePathOfEitherKindOfDocument) {
  ExpectLookUps<nlohmann::json>();
  ExpectLookUps<nlohmann::ordered_json>();
}

}  // namespace
