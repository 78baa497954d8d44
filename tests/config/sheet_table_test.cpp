/*
 * Checks the keyed sheet tables through two of them, one keyed by int and one by string: lookup
 * with each fallback kind, first and last row, replacement, and refusal of an empty table. Small
 * helpers build a dictionary from a list of keys, and a test installs it with SetDictionary before
 * it reads anything back through the class. The installed table is shared static state that
 * outlives a test, so a new test must install its own and not count on what another left behind.
 */
#include "config/difficulty_level_sheet.hpp"
#include "config/skin_price_sheet.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The radius of a row is the factor times its key, so a row can be traced to the table it came
// from: Levels({1, 2, 3}, 10) gives key 3 a checkRadius of 30. Keys must be distinct, as a repeat
// makes Insert return false and fails the calling test.
DifficultyLevelSheet::Dictionary Levels(std::initializer_list<int> keys, float radius = 1) {
  DifficultyLevelSheet::Dictionary dictionary;
  for (int key : keys) {
    DifficultyLevelSheet row;
    row.level = key;
    row.checkRadius = radius * static_cast<float>(key);
    EXPECT_TRUE(dictionary.Insert(key, std::make_shared<const DifficultyLevelSheet>(row)));
  }
  return dictionary;
}

// Prices follow the position in the list, not the key: 100 for the first tier, 200 for the second
// and so on.
SkinPriceSheet::Dictionary Tiers(std::initializer_list<const char*> tiers) {
  SkinPriceSheet::Dictionary dictionary;
  int price = 100;
  for (const char* tier : tiers) {
    SkinPriceSheet row;
    row.tier = tier;
    row.skinPrice = price;
    price += 100;
    EXPECT_TRUE(dictionary.Insert(tier, std::make_shared<const SkinPriceSheet>(row)));
  }
  return dictionary;
}

// Turns a null row into nullopt, so a missing row is compared like a value and never dereferenced.
std::optional<int> LevelOf(const DifficultyLevelSheet::RowPtr& row) {
  return row ? std::optional<int>(row->level) : std::nullopt;
}

TEST(SheetTable, GetFollowsTheDefaultReturnKindForEveryKindOfKey) {
  // Inserted out of key order: the fallbacks go by key, not by position.
  DifficultyLevelSheet::SetDictionary(Levels({5, 2, 9}));

  struct Case {
    int key;
    DefaultReturnKind kind;
    std::optional<int> expected;  // level of the row, none for no row
  };
  // Used in the last case with the missing key 12, which must give no row and no exception.
  const auto outside = static_cast<DefaultReturnKind>(7);
  // For keys 5, 2 and 9 the first value is 2 and the last is 9. A key that is present wins
  // whatever the kind. Key 3 lies between rows, yet LastValue gives 9 and not a neighbour.
  const std::vector<Case> cases = {
      {5, DefaultReturnKind::Exception, 5},   {5, DefaultReturnKind::Null, 5},
      {5, DefaultReturnKind::FirstValue, 5},  {5, DefaultReturnKind::LastValue, 5},
      {2, DefaultReturnKind::LastValue, 2},   {9, DefaultReturnKind::FirstValue, 9},
      {12, DefaultReturnKind::Null, {}},      {12, DefaultReturnKind::FirstValue, 2},
      {12, DefaultReturnKind::LastValue, 9},  {1, DefaultReturnKind::LastValue, 9},
      {1, DefaultReturnKind::FirstValue, 2},  {3, DefaultReturnKind::LastValue, 9},
      {3, DefaultReturnKind::Null, {}},       {-4, DefaultReturnKind::FirstValue, 2},
      {12, outside, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key) + " kind " + std::to_string(static_cast<int>(c.kind)));
    EXPECT_EQ(LevelOf(DifficultyLevelSheet::Get(c.key, c.kind)), c.expected);
  }
}

TEST(SheetTable, ExceptionOnAMissingKeyNamesTheSheetAndTheKey) {
  DifficultyLevelSheet::SetDictionary(Levels({5, 2, 9}));
  // One key below the lowest row, one in a gap and one above the highest.
  for (int missing : {1, 3, 12}) {
    try {
      DifficultyLevelSheet::Get(missing, DefaultReturnKind::Exception);
      ADD_FAILURE() << "no exception for level " << missing;
    } catch (const SheetKeyNotFound& error) {
      EXPECT_EQ(std::string(error.what()), "DifficultyLevelSheet: no row with level " + std::to_string(missing));
    }
  }
  SkinPriceSheet::SetDictionary(Tiers({"Normal"}));
  // Catching by ConfigError means a caller can handle a missing key together with the other config
  // errors.
  EXPECT_THROW(SkinPriceSheet::Get("Mythic", DefaultReturnKind::Exception), ConfigError);
}

TEST(SheetTable, StringKeysOrderAlphabetically) {
  // Sorted, the keys are Epic, Legendary, Normal, Rare, so neither end matches the insertion
  // order. Legendary is fourth in the list and so costs 400.
  SkinPriceSheet::SetDictionary(Tiers({"Normal", "Rare", "Epic", "Legendary"}));
  EXPECT_EQ(SkinPriceSheet::FirstValue()->tier, "Epic");
  EXPECT_EQ(SkinPriceSheet::LastValue()->tier, "Rare");
  EXPECT_EQ(SkinPriceSheet::Get("Legendary", DefaultReturnKind::Exception)->skinPrice, 400);
  EXPECT_EQ(SkinPriceSheet::Get("Mythic", DefaultReturnKind::FirstValue)->tier, "Epic");
  EXPECT_EQ(SkinPriceSheet::Get("normal", DefaultReturnKind::Null), nullptr);  // keys are case-sensitive
}

TEST(SheetTable, OneRowIsBothFirstAndLast) {
  DifficultyLevelSheet::SetDictionary(Levels({4}));
  ASSERT_NE(DifficultyLevelSheet::FirstValue(), nullptr);
  // Compares the pointers, so both must be the same row object and not just equal rows.
  EXPECT_EQ(DifficultyLevelSheet::FirstValue(), DifficultyLevelSheet::LastValue());
  EXPECT_EQ(LevelOf(DifficultyLevelSheet::Get(100, DefaultReturnKind::FirstValue)), 4);
  EXPECT_EQ(LevelOf(DifficultyLevelSheet::Get(-100, DefaultReturnKind::LastValue)), 4);
}

TEST(SheetTable, RebuildingReplacesTheFallbacksButKeptRowsStayValid) {
  DifficultyLevelSheet::SetDictionary(Levels({1, 2, 3}, 10));
  // Held across the next SetDictionary, which drops the table this row came from. The row must
  // still read level 3 and radius 3 * 10 = 30.
  DifficultyLevelSheet::RowPtr kept = DifficultyLevelSheet::Get(3, DefaultReturnKind::Exception);

  DifficultyLevelSheet::SetDictionary(Levels({7, 8}, 20));
  EXPECT_EQ(LevelOf(DifficultyLevelSheet::FirstValue()), 7);
  EXPECT_EQ(LevelOf(DifficultyLevelSheet::LastValue()), 8);
  // Key 3 existed only in the old table, so it now counts as missing and falls back to the new
  // last row.
  EXPECT_EQ(LevelOf(DifficultyLevelSheet::Get(3, DefaultReturnKind::LastValue)), 8);
  EXPECT_EQ(DifficultyLevelSheet::Get(3, DefaultReturnKind::Null), nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->level, 3);
  EXPECT_FLOAT_EQ(kept->checkRadius, 30);
}

TEST(SheetTable, AnEmptyTableIsRefusedAndTheOldOneKept) {
  DifficultyLevelSheet::SetDictionary(Levels({2, 6}));
  // The refusal has to come before the current table is touched, or the two checks below would
  // find it gone.
  EXPECT_THROW(DifficultyLevelSheet::SetDictionary({}), ConfigError);
  EXPECT_EQ(DifficultyLevelSheet::GetDictionary().Size(), 2u);
  EXPECT_EQ(LevelOf(DifficultyLevelSheet::LastValue()), 6);
}

TEST(SheetTable, TheDictionaryWalksRowsInInsertionOrderAndRefusesADuplicateKey) {
  DifficultyLevelSheet::Dictionary dictionary = Levels({8, 3, 5});
  // The refused row must not overwrite the stored one: the last check still reads radius 1 * 3 = 3
  // under key 3.
  EXPECT_FALSE(dictionary.Insert(3, std::make_shared<const DifficultyLevelSheet>()));
  DifficultyLevelSheet::SetDictionary(std::move(dictionary));

  std::vector<int> walked;
  for (const auto& [key, row] : DifficultyLevelSheet::GetDictionary()) {
    EXPECT_EQ(key, row->level);
    walked.push_back(key);
  }
  EXPECT_EQ(walked, (std::vector<int>{8, 3, 5}));
  EXPECT_FLOAT_EQ(DifficultyLevelSheet::Get(3, DefaultReturnKind::Exception)->checkRadius, 3);
}

}  // namespace
