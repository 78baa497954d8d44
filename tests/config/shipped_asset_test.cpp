/*
 * Checks the data asset in the source tree against what the game code asks of it. Before each test
 * the fixture loads the asset and deserializes it into the static sheet tables, and the tests then
 * read those tables through the sheet classes. They cover required keys, row counts, rising
 * prices, value ranges, row order and a write-and-parse round trip. An edit to the asset that
 * breaks one of these rules, or that makes loading log a warning, fails here.
 */
#include "config/deserializer.hpp"
#include "config/rarity.hpp"
#include "config/serializable_set.hpp"
#include "engine/core/log.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <set>
#include <string>

namespace {

class ShippedAsset : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    // Created before the load, so it covers lines from both parsing and deserializing.
    engine::LogCapture capture;
    set = SerializableSet::Load(test::SourceDir() / SerializableSet::ASSET_PATH);
    Deserializer::Deserialize(set);
    for (const auto& line : capture.Lines()) {
      EXPECT_LT(line.level, engine::LogLevel::Warning) << "the shipped asset logged: " << line.text;
    }
  }
  // Kept after SetUp because the last test compares the tables with it and writes it out again.
  SerializableSet set;
};

TEST_F(ShippedAsset, EveryKeyTheGameFetchesWithoutFallbackIsPresent) {
  const auto exception = DefaultReturnKind::Exception;
  // The Exception kind makes a missing row throw, where the other kinds would hide it behind null
  // or another row. Four of these sheets are read at key 0, but the coin shop at key 1.
  EXPECT_NO_THROW(GameSettingSheet::Get(0, exception));
  EXPECT_NO_THROW(ItemSettingSheet::Get(0, exception));
  EXPECT_NO_THROW(BigCubeBossSettingSheet::Get(0, exception));
  EXPECT_NO_THROW(CoinRewardBaseSheet::Get(0, exception));
  EXPECT_NO_THROW(CoinShopSheet::Get(1, exception));
  // The key is the text from RarityName, so the tier in the asset must match it exactly, upper and
  // lower case included.
  for (Rarity rarity : {Rarity::Normal, Rarity::Rare, Rarity::Epic, Rarity::Legendary}) {
    EXPECT_NO_THROW(SkinPriceSheet::Get(std::string(RarityName(rarity)), exception)) << RarityName(rarity);
  }
}

TEST_F(ShippedAsset, HasTheRowsEveryScreenAndMatchNeeds) {
  // Difficulty starts at 1 and climbs with the win streak: no gaps, or a level would jump to the last row.
  const auto& levels = DifficultyLevelSheet::GetDictionary();
  // Keys are unique, so finding each of 1..Size() means there are no others. Ten rows with keys 1
  // to 9 and 11 would fail at level 10.
  ASSERT_GE(levels.Size(), 10u);
  for (int level = 1; level <= static_cast<int>(levels.Size()); ++level) EXPECT_TRUE(levels.Contains(level)) << level;

  EXPECT_EQ(InfoPlayerSheet::GetDictionary().Size(), 40u);
  std::set<std::string> names;
  for (const auto& [id, row] : InfoPlayerSheet::GetDictionary()) {
    EXPECT_TRUE(names.insert(row->name).second) << "name twice: " << row->name;
    // An ASSERT, because the next check reads characters 0 and 1.
    ASSERT_EQ(row->country.size(), 2u) << row->name;
    // isupper needs a value that fits unsigned char. A plain char may be negative for non-ASCII
    // bytes, which is undefined behaviour without the cast.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(row->country[0])) &&
                std::isupper(static_cast<unsigned char>(row->country[1])))
        << row->country;
  }

  EXPECT_EQ(NotificationSheet::GetDictionary().Size(), 5u);
  for (const auto& [id, row] : NotificationSheet::GetDictionary()) EXPECT_FALSE(row->title.empty() || row->text.empty());

  // Upgrades 0..9 are bought (ten at most); each costs more than the one before.
  ASSERT_EQ(UpgradePriceSheet::GetDictionary().Size(), 10u);
  // Starting from 0 also requires the first price to be positive.
  int previous = 0;
  for (int level = 0; level < 10; ++level) {
    // With exactly ten rows and a throw on a missing key, the keys must be 0 to 9.
    int price = UpgradePriceSheet::Get(level, DefaultReturnKind::Exception)->price;
    EXPECT_GT(price, previous) << level;
    previous = price;
  }

  int previousSkin = 0;
  // The list order is the rule under test: each tier must cost more than the one before it, and
  // Normal more than 0.
  for (Rarity rarity : {Rarity::Normal, Rarity::Rare, Rarity::Epic, Rarity::Legendary}) {
    auto row = SkinPriceSheet::Get(std::string(RarityName(rarity)), DefaultReturnKind::Exception);
    EXPECT_GT(row->skinPrice, previousSkin) << row->tier;
    EXPECT_GT(row->fxPrice, 0) << row->tier;
    previousSkin = row->skinPrice;
  }
}

TEST_F(ShippedAsset, ValuesMakeAPlayableMatch) {
  // Refers to the row inside the table, so the table must not be replaced while the reference is
  // in use.
  const auto& game = *GameSettingSheet::Get(0, DefaultReturnKind::Exception);
  EXPECT_GT(game.totalAICampaign, 0);
  EXPECT_GT(game.totalAIEndless, 0);
  EXPECT_GT(game.maxFreeCube, 0);
  EXPECT_GT(game.maxFreeCubeEndless, 0);
  EXPECT_GE(game.freeCubeLevelMin, 1);  // value exponents: 1 is the cube of value 2
  EXPECT_LE(game.freeCubeLevelMin, game.freeCubeLevelMax);
  EXPECT_GT(game.varianceDistributionFreeCube, 0);
  EXPECT_GT(game.levelTime, 0);
  EXPECT_GT(game.extraTime, 0);
  EXPECT_GT(game.incTimeScalePer10s, 0);
  EXPECT_GE(game.timeScaleLimit, 1);
  EXPECT_GT(game.trainSpeed, 0);

  const auto& item = *ItemSettingSheet::Get(0, DefaultReturnKind::Exception);
  EXPECT_GT(item.maxItem, 0);
  EXPECT_GT(item.refreshItemTime, 0);
  EXPECT_GT(item.speedUpXNumber, 1);
  for (float time : {item.speedUpTime, item.speedUpItemTime, item.magnetTime, item.hammerTime, item.immortalTime}) {
    EXPECT_GT(time, 0);
  }
  for (int price : {item.shieldPrice, item.magnetPrice, item.hammerPrice}) EXPECT_GT(price, 0);

  const auto& boss = *BigCubeBossSettingSheet::Get(0, DefaultReturnKind::Exception);
  EXPECT_GT(boss.speed, 0);
  EXPECT_GT(boss.incBossPerLevel, 0);  // the wave size divides by it
  EXPECT_GT(boss.delayTime, 0);

  EXPECT_GT(CoinShopSheet::Get(1, DefaultReturnKind::Exception)->number, 0);

  // The trace adds the level to a failure message, which otherwise would not tell which row is
  // wrong. The rate may sit on either bound, 0 or 1, but the chase time and radius must be above
  // 0.
  for (const auto& [level, row] : DifficultyLevelSheet::GetDictionary()) {
    SCOPED_TRACE(level);
    EXPECT_GE(row->aiStartLevelMin, 0);
    EXPECT_LE(row->aiStartLevelMin, row->aiStartLevelMax);
    EXPECT_GE(row->speedUpRate, 0);
    EXPECT_LE(row->speedUpRate, 1);
    EXPECT_GT(row->chaseTime, 0);
    EXPECT_GT(row->checkRadius, 0);
  }
}

TEST_F(ShippedAsset, TablesWalkRowsInAssetOrderAndTheAssetRoundTrips) {
  std::size_t index = 0;
  for (const auto& [id, row] : InfoPlayerSheet::GetDictionary()) {
    // Stops the test before the index below can run past the end of the list when the table has
    // more rows than the asset.
    ASSERT_LT(index, set.InfoPlayers.size());
    EXPECT_EQ(row->name, set.InfoPlayers[index++].name);
  }
  // Writes the set, parses that text and writes it again. A field that is written but not read
  // back shows up here when its value differs from the default.
  const nlohmann::ordered_json written = set.ToJson();
  EXPECT_EQ(SerializableSet::Parse(written.dump(), "round trip").ToJson(), written);
}

}  // namespace
