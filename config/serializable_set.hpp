#pragma once

#include "config/big_cube_boss_setting_sheet.hpp"
#include "config/coin_reward_base_sheet.hpp"
#include "config/coin_shop_sheet.hpp"
#include "config/difficulty_level_sheet.hpp"
#include "config/game_setting_sheet.hpp"
#include "config/info_player_sheet.hpp"
#include "config/item_setting_sheet.hpp"
#include "config/notification_sheet.hpp"
#include "config/skin_price_sheet.hpp"
#include "config/upgrade_price_sheet.hpp"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string_view>
#include <vector>

/// The shipped configuration asset: the rows of all ten sheets as authored, before they become
/// lookup tables (`Deserializer::Deserialize`). On disk it is one JSON object with one array per
/// field below, named like the field; each row is an object whose members are the columns by name.
///
/// Reading checks the shape of the asset: every sheet present and an array, every row an object
/// with every column of the right type, no member named twice. Keys are not checked here (that
/// is the table build's job). Any problem throws `ConfigError` naming the asset, the sheet, the
/// row index and the column. Columns or sheets the game does not know are logged as warnings
/// and skipped.
struct SerializableSet {
  std::vector<GameSettingSheet> GameSettings;
  std::vector<BigCubeBossSettingSheet> BigCubeBossSettings;
  std::vector<NotificationSheet> Notifications;
  std::vector<ItemSettingSheet> ItemSettings;
  std::vector<InfoPlayerSheet> InfoPlayers;
  std::vector<SkinPriceSheet> SkinPrices;
  std::vector<UpgradePriceSheet> UpgradePrices;
  std::vector<CoinShopSheet> CoinShops;
  std::vector<CoinRewardBaseSheet> CoinRewardBases;
  std::vector<DifficultyLevelSheet> DifficultyLevels;

  /// Where the shipped asset lies, relative to the game's root folder.
  static constexpr std::string_view ASSET_PATH = "data/config.json";

  /// Reads the asset from a parsed JSON document. `origin` (a path or a name) prefixes messages.
  static SerializableSet FromJson(const nlohmann::json& asset, std::string_view origin = "config asset");
  /// Parses JSON text, refusing members named twice in one object, then reads it as `FromJson`.
  static SerializableSet Parse(std::string_view text, std::string_view origin = "config asset");
  /// Reads the file at `path`; a file that cannot be read throws `ConfigError` naming it.
  static SerializableSet Load(const std::filesystem::path& path);

  /// The asset as JSON in the shape `Parse` reads, sheets and columns in their order.
  nlohmann::ordered_json ToJson() const;

  /// Calls `visit(fieldName, rows)` for each of the ten sheets of `set` in asset order;
  /// `Set` is `SerializableSet` or `const SerializableSet`.
  template <class Set, class Visit>
  static void ForEachSheet(Set& set, Visit&& visit) {
    visit(std::string_view("GameSettings"), set.GameSettings);
    visit(std::string_view("BigCubeBossSettings"), set.BigCubeBossSettings);
    visit(std::string_view("Notifications"), set.Notifications);
    visit(std::string_view("ItemSettings"), set.ItemSettings);
    visit(std::string_view("InfoPlayers"), set.InfoPlayers);
    visit(std::string_view("SkinPrices"), set.SkinPrices);
    visit(std::string_view("UpgradePrices"), set.UpgradePrices);
    visit(std::string_view("CoinShops"), set.CoinShops);
    visit(std::string_view("CoinRewardBases"), set.CoinRewardBases);
    visit(std::string_view("DifficultyLevels"), set.DifficultyLevels);
  }
};
