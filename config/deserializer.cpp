/*
 * Checks a whole configuration asset, then publishes it as the class-wide sheet tables.
 * Deserialize first builds one local map per sheet through BuildDictionary, which refuses empty
 * sheets and unusable keys, then has RequireKeysInUse look for the rows the game depends on. Only
 * after both have passed does a second walk over the same sheets move the maps into their row
 * types.
 */
#include "config/deserializer.hpp"

#include "config/config_error.hpp"
#include "config/rarity.hpp"

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

template <class Row>
using DictionaryOf = typename Row::Dictionary;

// Puts text keys in quotes and leaves numbers bare, so a message shows which kind of key it means.
template <class Key>
std::string KeyText(const Key& key) {
  std::ostringstream text;
  if constexpr (std::is_same_v<Key, std::string>) {
    text << '"' << key << '"';
  } else {
    text << key;
  }
  return text.str();
}

// Calls ConfigWhere twice so that the row type can stand between the sheet and the rest:
// "CoinShops", row 2 and column "packId" give: sheet "CoinShops" (CoinShopSheet), row 2, column
// "packId".
template <class Row>
std::string SheetWhere(std::string_view sheet, std::optional<std::size_t> row = std::nullopt,
                       std::string_view column = {}) {
  std::string where = ConfigWhere(sheet) + " (" + std::string(Row::SHEET_NAME) + ")";
  if (std::string rest = ConfigWhere({}, row, column); !rest.empty()) where += ", " + rest;
  return where;
}

template <class Row>
DictionaryOf<Row> BuildDictionary(std::string_view sheet, const std::vector<Row>& rows) {
  if (rows.empty()) throw ConfigError(SheetWhere<Row>(sheet) + ": the sheet is empty; it needs at least one row");
  DictionaryOf<Row> dictionary;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const auto& key = rows[index].SheetKey();
    // Only text keys can be empty; a numeric key of 0 is an ordinary key.
    if constexpr (std::is_same_v<std::decay_t<decltype(key)>, std::string>) {
      if (key.empty()) throw ConfigError(SheetWhere<Row>(sheet, index, Row::KEY_COLUMN) + ": the key text is empty");
    }
    // The map gets its own copy of the row, so it does not depend on the asset's vector staying
    // alive.
    if (!dictionary.Insert(key, std::make_shared<const Row>(rows[index]))) {
      // Finds the earlier row for the message. With keys 1, 2, 1 the insert fails at row 2 and the
      // scan stops at row 0. It needs no bounds check, since the row at index itself has the key.
      std::size_t first = 0;
      while (rows[first].SheetKey() != key) ++first;
      throw ConfigError(SheetWhere<Row>(sheet, index, Row::KEY_COLUMN) + ": duplicate key " + KeyText(key) +
                        ", already used by row " + std::to_string(first));
    }
  }
  return dictionary;
}

// Keys the game fetches without a fallback: better refused at start-up than thrown mid-match.
template <class Row>
void RequireKey(const DictionaryOf<Row>& dictionary, std::string_view sheet, const typename Row::KeyType& key,
                std::string_view why) {
  if (!dictionary.Contains(key)) {
    throw ConfigError(SheetWhere<Row>(sheet, std::nullopt, Row::KEY_COLUMN) + ": no row with key " + KeyText(key) +
                      ", which the game needs for " + std::string(why));
  }
}

using Dictionaries =
    std::tuple<DictionaryOf<GameSettingSheet>, DictionaryOf<BigCubeBossSettingSheet>, DictionaryOf<NotificationSheet>,
               DictionaryOf<ItemSettingSheet>, DictionaryOf<InfoPlayerSheet>, DictionaryOf<SkinPriceSheet>,
               DictionaryOf<UpgradePriceSheet>, DictionaryOf<CoinShopSheet>, DictionaryOf<CoinRewardBaseSheet>,
               DictionaryOf<DifficultyLevelSheet>>;

// The sheet names passed here serve only the error text; the map is chosen by row type.
void RequireKeysInUse(const Dictionaries& built) {
  RequireKey<GameSettingSheet>(std::get<DictionaryOf<GameSettingSheet>>(built), "GameSettings", 0, "the match settings");
  RequireKey<ItemSettingSheet>(std::get<DictionaryOf<ItemSettingSheet>>(built), "ItemSettings", 0,
                               "the item and skill settings");
  RequireKey<BigCubeBossSettingSheet>(std::get<DictionaryOf<BigCubeBossSettingSheet>>(built), "BigCubeBossSettings", 0,
                                      "the boss settings");
  RequireKey<CoinRewardBaseSheet>(std::get<DictionaryOf<CoinRewardBaseSheet>>(built), "CoinRewardBases", 0,
                                  "the match rewards");
  RequireKey<CoinShopSheet>(std::get<DictionaryOf<CoinShopSheet>>(built), "CoinShops", 1, "the free coin pack");
  // Casting the counter relies on the rarities being numbered from 0 without gaps. Prices are
  // looked up by the rarity's name, not its number.
  for (int value = 0; value < RARITY_COUNT; ++value) {
    RequireKey<SkinPriceSheet>(std::get<DictionaryOf<SkinPriceSheet>>(built), "SkinPrices",
                               std::string(RarityName(static_cast<Rarity>(value))), "the skin and effect prices");
  }
}

}  // namespace

void Deserializer::Deserialize(const SerializableSet& set) {
  Dictionaries built;
  SerializableSet::ForEachSheet(set, [&built](std::string_view sheet, const auto& rows) {
    using Row = typename std::decay_t<decltype(rows)>::value_type;
    // std::get by type needs each map type exactly once in Dictionaries, so a new sheet must be
    // added to that tuple or this does not compile.
    std::get<DictionaryOf<Row>>(built) = BuildDictionary(sheet, rows);
  });
  RequireKeysInUse(built);
  // Every map is valid and non-empty from here on, so installing cannot fail half-way.
  SerializableSet::ForEachSheet(set, [&built](std::string_view, const auto& rows) {
    using Row = typename std::decay_t<decltype(rows)>::value_type;
    // Moving empties the local map, so nothing may read built after this pass.
    Row::SetDictionary(std::move(std::get<DictionaryOf<Row>>(built)));
  });
}
