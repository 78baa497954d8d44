#pragma once

#include "engine/core/subsystem.hpp"
#include "framework/base_data.hpp"
#include "framework/date_time.hpp"
#include "framework/display_as_date_time_attribute.hpp"
#include "profile/game_mode.hpp"
#include "profile/profile_hooks.hpp"
#include "profile/skill_type.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

struct GameSettingSheet;

/// The player's profile: the one saved record of the game. The live profile is
/// `UserData::Cache()`; nothing here saves, so whoever changes it calls `Save()`.
/// At start-up the match controller loads it and calls `Init` with the game settings row.
///
/// Skin and effect ids run from 0 to `TotalSkin()` - 1 and `TotalFx()` - 1; id 0 is the
/// default, always owned and never stored in the owned lists. Lists indexed by
/// `SkillType` or `GameMode` hold one entry per value after `Init`; an index outside
/// them reads 0 and is ignored (logged) by the changing calls.
///
/// The class-wide values (`State()`: the held-back coin log, the try skin and effect,
/// the hooks) live for the run of one engine, as the game's process does; they are never
/// saved. Main thread only; an engine must be running.
class UserData : public Quilnar::BaseData<UserData> {
 public:
  static constexpr std::string_view TYPE_NAME = "UserData";
  /// The highest upgrade level of a skill (the upgrade screen stops there).
  static constexpr std::int32_t MAX_SKILL_UPGRADE = 10;
  /// What a try value holds when nothing is being tried.
  static constexpr std::int32_t NO_TRY = -1;

  /// Saved fields in the order of the keys in the saved JSON.
  static constexpr auto Fields() {
    using U = UserData;
    using Quilnar::Field;
    return std::tuple{
        Field{"name", &U::name},
        Field{"coin", &U::coin},
        Field{"eventItem", &U::eventItem},
        Field{"skipTicket", &U::skipTicket},
        Field{"claimIdle", &U::claimIdle},
        Field{"claimDaily", &U::claimDaily},
        Field{"dailyIndex", &U::dailyIndex},
        Field{"spinTime", &U::spinTime},
        Field{"skillNumber", &U::skillNumber},
        Field{"skillUpgrade", &U::skillUpgrade},
        Field{"skinId", &U::skinId},
        Field{"ownedSkin", &U::ownedSkin},
        Field{"newSkinTag", &U::newSkinTag},
        Field{"speedUpFxId", &U::speedUpFxId},
        Field{"ownedFx", &U::ownedFx},
        Field{"tutPopupIdx", &U::tutPopupIdx},
        Field{"trialTicket", &U::trialTicket},
        Field{"openAppCount", &U::openAppCount},
        Field{"startGameCount", &U::startGameCount},
        Field{"winStreak", &U::winStreak},
        Field{"adsCount", &U::adsCount},
        Field{"endCount", &U::endCount},
        Field{"killCount", &U::killCount},
        Field{"deadCount", &U::deadCount},
        Field{"highestCube", &U::highestCube},
        Field{"godlikeCount", &U::godlikeCount},
        Field{"win", &U::win},
        Field{"bestTime", &U::bestTime},
    };
  }

  // Saved fields. A fresh record has them all at their type's default; `Init` fills them in.
  std::string name;                      ///< shown on boards and in matches
  std::int64_t coin = 0;                 ///< change it only through `AddCoin`
  std::int64_t eventItem = 0;            ///< collected in Event matches, spent in the event shop
  std::int32_t skipTicket = 0;           ///< each replaces one rewarded video
  Quilnar::DateTimeTicks claimIdle = 0;  ///< local time of the last idle-reward claim; 0: never
  Quilnar::DateTimeTicks claimDaily = 0; ///< local time of the last daily-reward claim; 0: never
  std::int32_t dailyIndex = 0;           ///< index of the next daily reward
  Quilnar::DateTimeTicks spinTime = 0;   ///< local time of the last lucky-wheel spin; 0: never
  std::vector<std::int32_t> skillNumber;   ///< stock per `SkillType`
  std::vector<std::int32_t> skillUpgrade;  ///< upgrade level per `SkillType`, 0..MAX_SKILL_UPGRADE
  std::int32_t skinId = 0;               ///< selected skin; read `SkinId()` for the one in use
  std::vector<std::int32_t> ownedSkin;   ///< skins owned besides skin 0
  std::vector<std::int32_t> newSkinTag;  ///< owned skins still marked as new
  std::int32_t speedUpFxId = 0;          ///< selected effect; read `SpeedUpFxId()` for the one in use
  std::vector<std::int32_t> ownedFx;     ///< speed-up effects owned besides effect 0
  std::int32_t tutPopupIdx = 0;          ///< 1 once the first-run home popup was handled
  bool trialTicket = false;              ///< the one free gift of skip tickets was claimed
  std::int32_t openAppCount = 0;         ///< launches
  std::int32_t startGameCount = 0;       ///< matches started: the player's level for ads and quests
  std::int32_t winStreak = 0;            ///< current streak of won matches; change it with `AddWinStreak`
  std::int32_t adsCount = 0;             ///< rewarded videos watched to the end
  std::vector<std::int32_t> endCount;    ///< matches ended per `GameMode`
  std::int32_t killCount = 0;            ///< opponents killed, all matches
  std::int32_t deadCount = 0;            ///< matches in which the player's train died
  std::vector<std::int32_t> highestCube; ///< highest head-cube level reached per `GameMode`
  std::int32_t godlikeCount = 0;         ///< matches ended godlike
  std::int32_t win = 0;                  ///< Hunting matches won
  float bestTime = 0;                    ///< seconds of the fastest won Hunting match

  /// The class-wide values of one run (see the class comment).
  class RunState : public engine::Subsystem {
   public:
    ProfileHooks hooks;
    /// Held-back coin changes: the sum per reason, in the order the reasons first came.
    /// Room for a few reasons is kept, so that a match's first coins take no new storage.
    std::vector<std::pair<std::string, std::int64_t>> delayCoinLog = EmptyCoinLog();
    static std::vector<std::pair<std::string, std::int64_t>> EmptyCoinLog() {
      std::vector<std::pair<std::string, std::int64_t>> log;
      log.reserve(DELAY_LOG_ROOM);
      return log;
    }
    static constexpr std::size_t DELAY_LOG_ROOM = 8;
    std::int32_t trySkinId = NO_TRY;
    std::int32_t trySpeedUpFxId = NO_TRY;
    /// A profile save was kept back by the engine's save deferral and waits for `FlushSaves`.
    bool profileUnsaved = false;
    /// Writes the live profile when a save was kept back (a failed write is tried again at the next flush).
    void FlushSaves() override;
  };
  /// Saves the profile, as `BaseData::Save`; while the engine defers saves (a match is
  /// on, `engine::Engine::DeferSaves`) it only makes these values the live profile's and
  /// marks it unsaved: the whole profile is built and written at the flush (end of the
  /// match, going to the background, engine shutdown), so nothing is built mid-match.
  Quilnar::SaveResult Save() override;

  /// The running engine's class-wide values, made on first use.
  static RunState& State();
  /// The hooks to the layers above (see `ProfileHooks`), to fill in at start-up.
  static ProfileHooks& Hooks() { return State().hooks; }
  /// The skin and effect counts from the hooks; empty while they are not wired in.
  static std::optional<std::int32_t> TotalSkin();
  static std::optional<std::int32_t> TotalFx();

  /// "Player" followed by a uniform whole number in [123456, 987654), from the run's random source.
  static std::string RandomName();

  /// Makes a freshly loaded profile consistent: a random name when it has none; owned
  /// lists without repeats, ids of 0 or below or beyond the counts (a missing list
  /// becomes empty); "new" tags only for owned skins, each once (none without owned
  /// skins, so stale tags never survive); one skill stock and upgrade entry per skill and one end count and
  /// highest cube per mode (cut or zero-filled; a stock that had no entries gets 1 of
  /// each); `bestTime` of 0.1 s or less becomes the row's `levelTime`.
  void Init(const GameSettingSheet& setting);

  std::int64_t Coin() const { return coin; }
  /// Now (local time) minus `claimIdle`, `claimDaily` or `spinTime`.
  Quilnar::TickSpan IdleOffsetTime() const { return SinceTicks(claimIdle); }
  Quilnar::TickSpan DailyOffsetTime() const { return SinceTicks(claimDaily); }
  Quilnar::TickSpan SpinOffsetTime() const { return SinceTicks(spinTime); }

  /// Adds `number` coins (negative to spend; the total stops at the 64-bit limits) with the
  /// reason `why`, and tells the coin counter. The analytics event "resources" goes out at
  /// once, or, with `delayLog`, is held back and summed per reason until `PushDelayCoinLog`.
  /// An analytics error is logged and does not undo the change. Does not save.
  void AddCoin(std::int64_t number, std::string_view why, bool delayLog = false);
  /// Sends one "resources" event per held-back reason with its sum, then forgets them.
  /// An error on one reason is logged and the next one follows.
  static void PushDelayCoinLog();

  std::int32_t GetSkillNumber(SkillType skillType) const { return Entry(skillNumber, Index(skillType)); }
  /// Adds (or with a negative number takes) stock; it never drops below 0. Logs "Add skill".
  void AddSkillNumber(SkillType skillType, std::int32_t addNumber);
  std::int32_t GetSkillUpgrade(SkillType skillType) const { return Entry(skillUpgrade, Index(skillType)); }
  /// Raises the upgrade level by 1; the upgrade screen keeps it at `MAX_SKILL_UPGRADE`.
  void IncSkillUpgrade(SkillType skillType);

  /// Whether skin `id` is owned: 0 always, an id below 0 or beyond the count never.
  bool GetOwnedSkin(std::int32_t id) const { return Owned(ownedSkin, id, TotalSkin()); }
  /// Grants skin `id`; refused (false, no change) for 0 or below, beyond the count, or
  /// already owned. With `withNewTag` the skin is also marked new and the home screen's
  /// badge is switched on.
  bool SetOwnedSkin(std::int32_t id, bool withNewTag = true);
  /// The skin ids 1 .. TotalSkin - 1, ascending, that are not in `ownedSkin`, computed as
  /// they are read (a view: iterate it as a non-const value). It reads this profile: keep it
  /// no longer than the profile.
  auto GetNotOwnedSkinIds() const {
    const std::int32_t end = std::max<std::int32_t>(TotalSkin().value_or(1), 1);
    return std::views::iota(std::int32_t{1}, end) |
           std::views::filter([this](std::int32_t id) { return !Contains(ownedSkin, id); });
  }
  /// The same tests and grant for speed-up effects (which carry no new tag).
  bool GetOwnedFx(std::int32_t id) const { return Owned(ownedFx, id, TotalFx()); }
  bool SetOwnedFx(std::int32_t id);

  /// The skin in use: the try skin when one is set (above 0), else the selected one.
  std::int32_t SkinId() const;
  /// Selects a skin and ends any try of a skin.
  void SetSkinId(std::int32_t id);
  /// The effect in use: the try effect when one is set (above 0), else the selected one.
  std::int32_t SpeedUpFxId() const;
  /// Selects an effect and ends any try of an effect.
  void SetSpeedUpFxId(std::int32_t id);
  /// Sets the skin / effect tried for the next match without owning it (never saved).
  static void SetTrySkin(std::int32_t skinIdToTry) { State().trySkinId = skinIdToTry; }
  static void SetTrySpeedUpFx(std::int32_t fxIdToTry) { State().trySpeedUpFxId = fxIdToTry; }
  static void ResetTrySkinAndFx();

  void IncEndGameCount(GameMode gameMode);
  std::int32_t GetEndGameCount(GameMode gameMode) const { return Entry(endCount, Index(gameMode)); }
  /// Matches ended over all modes.
  std::int64_t TotalEndGame() const;
  /// Raises the mode's highest cube level to `level` when it is higher; true when it did.
  bool SetHighestCube(GameMode gameMode, std::int32_t level);
  std::int32_t GetHighestCube(GameMode gameMode) const { return Entry(highestCube, Index(gameMode)); }
  /// The highest level over all modes (0 with none).
  std::int32_t HighestCube() const;

  /// Changes the win streak by `change`; it never drops below 0.
  void AddWinStreak(std::int32_t change);

 private:
  static Quilnar::TickSpan SinceTicks(Quilnar::DateTimeTicks ticks);
  static bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  static bool InRange(std::int32_t id, std::optional<std::int32_t> total) { return id > 0 && (!total || id < *total); }
  static bool Owned(const std::vector<std::int32_t>& ids, std::int32_t id, std::optional<std::int32_t> total) {
    return id == 0 || (InRange(id, total) && Contains(ids, id));
  }
  static void CleanIds(std::vector<std::int32_t>& ids, std::optional<std::int32_t> total);
  void DropTagsOfSkinsNotOwned();
  static std::size_t Index(SkillType skillType) { return static_cast<std::size_t>(skillType); }
  static std::size_t Index(GameMode gameMode) { return static_cast<std::size_t>(gameMode); }
  static std::int32_t Entry(const std::vector<std::int32_t>& entries, std::size_t index) {
    return index < entries.size() ? entries[index] : 0;
  }
  static std::int32_t* EntryToChange(std::vector<std::int32_t>& entries, std::size_t index, std::string_view list);
  static void LogResources(std::int64_t number, std::string_view why);
};
