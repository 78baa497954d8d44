#pragma once

#include "profile/skill_type.hpp"

#include <string>
#include <string_view>

/// The reason texts that go with every change of coins (`UserData::AddCoin`); analytics
/// receives them as the "r_w" parameter of the "resources" event, so they never change
/// once shipped.
namespace CoinReason {

inline constexpr std::string_view END_GAME = "EndGame";
inline constexpr std::string_view END_GAME_X_COIN = "EndGameXCoin";
inline constexpr std::string_view DAILY_REWARD = "DailyReward";
inline constexpr std::string_view IDLE_REWARD = "IdleReward";
inline constexpr std::string_view LUCKY_WHEEL = "LuckyWheel";
inline constexpr std::string_view COIN_PACK = "CoinPack";
inline constexpr std::string_view IN_GAME_ITEM = "InGameItem";
inline constexpr std::string_view BUY_SKIN = "BuySkin";
inline constexpr std::string_view BUY_SPEED_UP_FX = "BuySpeedUpFx";
inline constexpr std::string_view CHEAT = "Cheat";

/// "BuySkill" followed by the skill's name, e.g. "BuySkillHammer".
inline std::string BuySkill(SkillType skill) { return "BuySkill" + std::string(SkillTypeName(skill)); }
/// "Upgrade" followed by the skill's name, e.g. "UpgradeShield".
inline std::string Upgrade(SkillType skill) { return "Upgrade" + std::string(SkillTypeName(skill)); }

}  // namespace CoinReason
