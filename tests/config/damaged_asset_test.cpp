/*
 * Loads damaged copies of the shipped config asset and checks that each fails with a ConfigError
 * saying where the damage is. The shipped text is read from the source tree, changed in one place
 * and passed through SerializableSet::Parse and Deserializer::Deserialize, which fill the static
 * sheet tables. Other tests check that a failed load leaves those tables alone and that unknown
 * names lead to warnings only.
 */
#include "config/deserializer.hpp"
#include "config/serializable_set.hpp"
#include "engine/core/log.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A file that cannot be opened gives an empty string here; the failure then appears when that text
// is parsed.
std::string ShippedText() {
  std::ifstream file(test::SourceDir() / SerializableSet::ASSET_PATH);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The shipped asset as compact JSON text with one change made to its document.
std::string Edited(const std::function<void(Json&)>& edit) {
  // ordered_json keeps the sheets and columns in the order of the file, and dump() writes no
  // spaces. The text replacements below rely on both, for example on GameSettings being the first
  // sheet.
  Json asset = Json::parse(ShippedText());
  edit(asset);
  return asset.dump();
}

// Used for repeated keys, which a Json object cannot hold because it keeps one value per key.
// Changes the first match only. If the pattern is absent, the expectation reports it, so an
// undamaged asset cannot pass for a damaged one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  auto where = text.find(from);
  EXPECT_NE(where, std::string::npos) << from;
  if (where != std::string::npos) text.replace(where, from.size(), to);
  return text;
}

// Messages about unreadable text repeat the name "test asset" given here, and the first cases look
// for it.
void LoadText(const std::string& text) { Deserializer::Deserialize(SerializableSet::Parse(text, "test asset")); }

struct Case {
  std::string name;
  std::string text;
  std::vector<std::string> fragments;  // each must appear in the message
};

TEST(DamagedAsset, EveryDamageFailsWithAMessageNamingWhere) {
  engine::Log::SetConsole(false);
  const std::string compact = Json::parse(ShippedText()).dump();
  // Rows count from 0. The numbers lie just past what each type holds: 1.5e444 is over the double
  // limit of about 1.8e308 and so has to be written as raw text, 3000000000 is over 2147483647,
  // and 1e39 is a valid double but over the float limit of about 3.4e38. For the duplicate id, row
  // 7 takes the id of row 2, which is 3, and the message must name the key and both rows.
  std::vector<Case> cases = {
      {"bad JSON", compact.substr(0, compact.size() / 2), {"test asset", "not valid JSON"}},
      {"number too large for a double", R"({"GameSettings": [{"id": 1.5e444}]})",
       {"test asset", "not valid JSON", "1.5e444"}},
      {"not an object", "[1, 2]", {"test asset", "object of sheets"}},
      {"sheet missing", Edited([](Json& a) { a.erase("CoinShops"); }), {"sheet \"CoinShops\"", "missing"}},
      {"sheet not an array", Edited([](Json& a) { a["GameSettings"] = Json::object(); }),
       {"sheet \"GameSettings\"", "array of rows"}},
      {"row not an object", Edited([](Json& a) { a["DifficultyLevels"][4] = 7; }),
       {"sheet \"DifficultyLevels\"", "row 4", "object of columns"}},
      {"column missing", Edited([](Json& a) { a["GameSettings"][0].erase("trainSpeed"); }),
       {"sheet \"GameSettings\"", "row 0", "column \"trainSpeed\"", "missing"}},
      {"text for an integer", Edited([](Json& a) { a["ItemSettings"][0]["maxItem"] = "7"; }),
       {"sheet \"ItemSettings\"", "row 0", "column \"maxItem\"", "whole number", "string"}},
      {"fraction for an integer", Edited([](Json& a) { a["DifficultyLevels"][3]["aiStartLevelMax"] = 2.5; }),
       {"sheet \"DifficultyLevels\"", "row 3", "column \"aiStartLevelMax\"", "whole number"}},
      {"integer too big", Edited([](Json& a) { a["UpgradePrices"][9]["price"] = 3000000000LL; }),
       {"sheet \"UpgradePrices\"", "row 9", "column \"price\"", "32-bit integer"}},
      {"real too big", Edited([](Json& a) { a["BigCubeBossSettings"][0]["speed"] = 1e39; }),
       {"sheet \"BigCubeBossSettings\"", "row 0", "column \"speed\"", "float range"}},
      {"text for a real", Edited([](Json& a) { a["DifficultyLevels"][0]["checkRadius"] = "5"; }),
       {"sheet \"DifficultyLevels\"", "row 0", "column \"checkRadius\"", "expected a number"}},
      {"number for a text", Edited([](Json& a) { a["InfoPlayers"][12]["name"] = 5; }),
       {"sheet \"InfoPlayers\"", "row 12", "column \"name\"", "expected a text"}},
      {"null for a text", Edited([](Json& a) { a["Notifications"][2]["title"] = nullptr; }),
       {"sheet \"Notifications\"", "row 2", "column \"title\"", "null"}},
      {"column twice in a row", Replaced(compact, "\"trainSpeed\":3.0", "\"trainSpeed\":3.0,\"trainSpeed\":9.0"),
       {"sheet \"GameSettings\"", "row 0", "column \"trainSpeed\"", "twice"}},
      {"column twice in a later row", Replaced(compact, "{\"level\":4,\"price\":", "{\"level\":4,\"level\":5,\"price\":"),
       {"sheet \"UpgradePrices\"", "row 4", "column \"level\"", "twice"}},
      {"sheet twice", Replaced(compact, "{\"GameSettings\":", "{\"CoinShops\":[],\"GameSettings\":"),
       {"sheet \"CoinShops\"", "twice"}},
      {"duplicate id", Edited([](Json& a) { a["InfoPlayers"][7]["id"] = a["InfoPlayers"][2]["id"]; }),
       {"sheet \"InfoPlayers\" (InfoPlayerSheet), row 7, column \"id\"", "duplicate key 3", "row 2"}},
      {"duplicate tier", Edited([](Json& a) { a["SkinPrices"][3]["tier"] = "Rare"; }),
       {"sheet \"SkinPrices\"", "row 3", "column \"tier\"", "duplicate key \"Rare\"", "row 1"}},
      {"empty tier", Edited([](Json& a) { a["SkinPrices"][0]["tier"] = ""; }),
       {"sheet \"SkinPrices\"", "row 0", "column \"tier\"", "empty"}},
      {"empty sheet", Edited([](Json& a) { a["Notifications"] = Json::array(); }),
       {"sheet \"Notifications\"", "NotificationSheet", "empty"}},
      {"settings row missing", Edited([](Json& a) { a["GameSettings"][0]["id"] = 1; }),
       {"sheet \"GameSettings\"", "column \"id\"", "no row with key 0"}},
      {"free pack missing", Edited([](Json& a) { a["CoinShops"][0]["packId"] = 2; }),
       {"sheet \"CoinShops\"", "column \"packId\"", "no row with key 1"}},
  };
  // Every rarity needs its price row.
  for (const std::string tier : {"Normal", "Rare", "Epic", "Legendary"}) {
    // Renames the row and does not erase it, so the sheet keeps its size and its keys stay
    // distinct. That leaves the missing rarity as the one thing to complain about.
    const auto renamed = [tier](Json& a) {
      for (Json& row : a["SkinPrices"])
        if (row["tier"] == tier) row["tier"] = "Mythic";
    };
    cases.push_back({tier + " price missing", Edited(renamed),
                     {"sheet \"SkinPrices\"", "column \"tier\"", "no row with key \"" + tier + "\""}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      LoadText(c.text);
      ADD_FAILURE() << "loaded without complaint";
    } catch (const ConfigError& error) {
      // Fragments are searched for one by one, so the wording between them may change as long as
      // sheet, row, column and reason are still named.
      for (const std::string& fragment : c.fragments) {
        EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos)
            << "\"" << fragment << "\" not in: " << error.what();
      }
    }
  }
}

TEST(DamagedAsset, AFailedLoadLeavesEveryTableAsItWas) {
  // A good load has to come first, so that the tables hold known rows which the failed load could
  // overwrite.
  LoadText(ShippedText());
  const auto setting = GameSettingSheet::Get(0, DefaultReturnKind::Exception);
  const auto hardest = DifficultyLevelSheet::LastValue();

  // GameSettings is read first and would be replaced first; DifficultyLevels, the last sheet, is broken.
  const std::string damaged = Edited([](Json& a) {
    a["GameSettings"][0]["trainSpeed"] = 99.0;
    // Giving row 1 the level of row 0 makes a duplicate key. It turns up in the last sheet, after
    // the changed but valid trainSpeed has been read, so a load that stored sheets one at a time
    // would leave 99 behind.
    a["DifficultyLevels"][1]["level"] = a["DifficultyLevels"][0]["level"];
  });
  EXPECT_THROW(LoadText(damaged), ConfigError);
  EXPECT_EQ(GameSettingSheet::Get(0, DefaultReturnKind::Exception), setting);
  EXPECT_EQ(DifficultyLevelSheet::LastValue(), hardest);
}

TEST(DamagedAsset, AMissingFileIsNamed) {
  const auto path = test::SourceDir() / "data" / "no_such_config.json";
  try {
    SerializableSet::Load(path);
    ADD_FAILURE() << "loaded a missing file";
  } catch (const ConfigError& error) {
    // The whole path must appear in the message, not just the file name.
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
  }
}

TEST(DamagedAsset, UnknownColumnsAndSheetsAreReportedButDoNotStopTheLoad) {
  engine::Log::SetConsole(false);
  // The capture must exist before the load, since it is the load that writes the warnings.
  engine::LogCapture capture;
  LoadText(Edited([](Json& a) {
    // "maxItems" is one letter away from the real column maxItem. The 9 must not reach the table,
    // so the check at the end still finds the shipped 7.
    a["ItemSettings"][0]["maxItems"] = 9;
    a["Achievements"] = Json::array();
  }));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "sheet \"ItemSettings\", row 0, column \"maxItems\""));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "sheet \"Achievements\""));
  EXPECT_EQ(ItemSettingSheet::Get(0, DefaultReturnKind::Exception)->maxItem, 7);
}

}  // namespace
