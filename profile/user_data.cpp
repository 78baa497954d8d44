/*
 * Keeps the player's profile consistent while coins, skills, skins, effects and match results
 * change. Init repairs a loaded record first, and the calls that change a per-skill or per-mode
 * list go through EntryToChange, which relies on the lengths set there. Values that belong to the
 * run sit in RunState, reached through State(). A coin change runs from AddCoin to the counter
 * hook, then to LogResources at once or into the sums that PushDelayCoinLog sends later. Save
 * writes directly or, under deferral, leaves the writing to RunState::FlushSaves.
 */
#include "profile/user_data.hpp"

#include "config/game_setting_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/local_clock.hpp"

#include <cstdlib>
#include <exception>
#include <limits>
#include <numeric>

namespace {

constexpr std::string_view RESOURCES_EVENT = "resources";
constexpr std::int32_t NAME_NUMBER_MIN = 123456;
constexpr std::int32_t NAME_NUMBER_END = 987654;
// A best time at or below this is "never set" (a fresh or damaged record).
constexpr float UNSET_BEST_TIME = 0.1f;

// An unset provider gives an empty count, which InRange takes as "no upper bound"; a count of 0
// would instead refuse each id.
std::optional<std::int32_t> Count(const std::function<std::int32_t()>& provider) {
  if (!provider) return std::nullopt;
  return provider();
}

// The layers above must not break a change of the profile: their errors are logged.
template <class Hook, class... Args>
void Notify(const Hook& hook, std::string_view what, Args... args) {
  if (!hook) return;
  try {
    hook(args...);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "UserData: " + std::string(what));
  }
}

// An overflow needs two numbers of the same sign, so the sign of `b` alone tells which limit was
// passed: the maximum plus 1 stays the maximum.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t Magnitude(std::int64_t number) {
  // The lowest 64-bit number has no positive counterpart; the largest one stands for it.
  return number == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                            : std::llabs(number);
}

}  // namespace

UserData::RunState& UserData::State() {
  engine::Engine& eng = engine::Engine::Current();
  return eng.FindOrAddSubsystem<RunState>();
}

void UserData::RunState::FlushSaves() {
  if (!profileUnsaved) return;
  profileUnsaved = !Cache().SaveNow();
}

Quilnar::SaveResult UserData::Save() {
  if (!engine::Engine::Current().SavesDeferred()) {
    Quilnar::SaveResult written = SaveNow();
    // Only a successful write clears the mark; after a failed one, a save kept back earlier still
    // waits for the next flush.
    if (written) State().profileUnsaved = false;
    return written;
  }
  UserData& live = Cache();
  // A profile other than the live one is copied over it, because FlushSaves writes Cache() and
  // would otherwise miss these values.
  if (&live != this) live = *this;
  State().profileUnsaved = true;
  return Quilnar::SaveResult::Deferred();
}

std::optional<std::int32_t> UserData::TotalSkin() { return Count(Hooks().TotalSkin); }
std::optional<std::int32_t> UserData::TotalFx() { return Count(Hooks().TotalFx); }

std::string UserData::RandomName() {
  return "Player" + std::to_string(engine::Engine::Current().GameRandom().Range(NAME_NUMBER_MIN, NAME_NUMBER_END));
}

void UserData::Init(const GameSettingSheet& setting) {
  if (name.empty()) name = RandomName();

  const auto totalSkin = TotalSkin();
  const auto totalFx = TotalFx();
  if (!totalSkin || !totalFx)
    engine::Log::Warning("UserData.Init: the skin and effect counts are not wired in (UserData::Hooks); "
                         "owned ids are kept without checking them against the counts");
  // The owned skins are cleaned before the tags, which are then checked against the cleaned list.
  CleanIds(ownedSkin, totalSkin);
  DropTagsOfSkinsNotOwned();
  CleanIds(ownedFx, totalFx);

  // Read before the resize, which makes the list non-empty: a saved stock of 0, 0, 0 stays at
  // zero, while a missing one becomes 1, 1, 1.
  const bool hadSkillStock = !skillNumber.empty();
  skillNumber.resize(SKILL_TYPE_COUNT, 0);
  skillUpgrade.resize(SKILL_TYPE_COUNT, 0);
  if (!hadSkillStock) std::fill(skillNumber.begin(), skillNumber.end(), 1);

  endCount.resize(GAME_MODE_COUNT, 0);
  highestCube.resize(GAME_MODE_COUNT, 0);

  if (bestTime <= UNSET_BEST_TIME) bestTime = static_cast<float>(setting.levelTime);
}

// Keeps the first of each repeated id and the order of the rest: with a total of 5, the list 3, 0,
// 3, 7, 1 becomes 3, 1.
void UserData::CleanIds(std::vector<std::int32_t>& ids, std::optional<std::int32_t> total) {
  std::vector<std::int32_t> kept;
  kept.reserve(ids.size());
  for (const std::int32_t id : ids)
    if (InRange(id, total) && !Contains(kept, id)) kept.push_back(id);
  ids = std::move(kept);
}

void UserData::DropTagsOfSkinsNotOwned() {
  std::vector<std::int32_t> kept;
  for (const std::int32_t id : newSkinTag)
    if (Contains(ownedSkin, id) && !Contains(kept, id)) kept.push_back(id);
  newSkinTag = std::move(kept);
}

// A stored 0 (never) yields the whole tick count of the present time, so it reads as a very long
// wait.
Quilnar::TickSpan UserData::SinceTicks(Quilnar::DateTimeTicks ticks) {
  return Quilnar::TickSpan(Quilnar::LocalClock::Now().Ticks() - ticks);
}

void UserData::AddCoin(std::int64_t number, std::string_view why, bool delayLog) {
  // The total is changed before the hook runs, so a listener that reads the profile finds the new
  // value. The log and the event carry the number asked for, even where the total stopped at a
  // limit.
  coin = SaturatingAdd(coin, number);
  RunState& state = State();
  Notify(state.hooks.CoinChanged, "coin counter", coin);

  if (delayLog) {
    auto& log = state.delayCoinLog;
    auto it = std::find_if(log.begin(), log.end(), [why](const auto& entry) { return entry.first == why; });
    // A new reason starts at 0 and is then added to like a known one: 5 and later 3 for the same
    // reason leave one entry of 8.
    if (it == log.end()) it = log.insert(log.end(), {std::string(why), 0});
    it->second = SaturatingAdd(it->second, number);
    return;
  }
  engine::Log::Info("AddCoin " + std::to_string(number) + " " + std::string(why));
  LogResources(number, why);
}

void UserData::PushDelayCoinLog() {
  RunState& state = State();
  // Taken out first, so that a hook that adds held-back coins meanwhile starts a new log.
  const auto log = std::exchange(state.delayCoinLog, RunState::EmptyCoinLog());
  for (const auto& [why, number] : log) LogResources(number, why);
}

// The amount goes out without its sign, which "r_io" carries instead: -30 is sent as "out" with
// 30. A sum of 0 counts as "out".
void UserData::LogResources(std::int64_t number, std::string_view why) {
  const auto& logEvent = Hooks().LogEvent;
  if (!logEvent) return;
  try {
    logEvent(RESOURCES_EVENT, {
                                  {"r_type", std::string("coin")},
                                  {"r_io", std::string(number > 0 ? "in" : "out")},
                                  {"r_a", Magnitude(number)},
                                  {"r_w", std::string(why)},
                              });
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "UserData: analytics event \"resources\" for " + std::string(why));
  }
}

// The pointer leads into the list itself and holds only until the list is resized; callers must
// test it for null, the answer for an index outside the list.
std::int32_t* UserData::EntryToChange(std::vector<std::int32_t>& entries, std::size_t index, std::string_view list) {
  if (index < entries.size()) return &entries[index];
  engine::Log::Error("UserData: " + std::string(list) + " has no entry " + std::to_string(index) + " (it has " +
                     std::to_string(entries.size()) + "; was Init called?); the change is ignored");
  return nullptr;
}

void UserData::AddSkillNumber(SkillType skillType, std::int32_t addNumber) {
  if (engine::Log::IsEnabled())  // skills are used mid-match: no text built for a closed log
    engine::Log::Info("Add skill " + std::string(SkillTypeName(skillType)) + ": " + std::to_string(addNumber));
  if (std::int32_t* stock = EntryToChange(skillNumber, Index(skillType), "skillNumber")) {
    // Summed in 64 bits so that the clamp sees the true result: a stock of 2 with -5 gives -3 and
    // is stored as 0.
    const std::int64_t sum = std::int64_t{*stock} + addNumber;
    *stock = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
  }
}

void UserData::IncSkillUpgrade(SkillType skillType) {
  if (std::int32_t* level = EntryToChange(skillUpgrade, Index(skillType), "skillUpgrade")) ++*level;
}

bool UserData::SetOwnedSkin(std::int32_t id, bool withNewTag) {
  if (!InRange(id, TotalSkin()) || Contains(ownedSkin, id)) return false;
  ownedSkin.push_back(id);
  if (withNewTag) {
    // Tagged before the hook runs, so the badge's owner already finds the skin in both lists.
    newSkinTag.push_back(id);
    Notify(Hooks().NewSkinTagged, "new-skin badge");
  }
  return true;
}

bool UserData::SetOwnedFx(std::int32_t id) {
  if (!InRange(id, TotalFx()) || Contains(ownedFx, id)) return false;
  ownedFx.push_back(id);
  return true;
}

std::int32_t UserData::SkinId() const {
  const std::int32_t tried = State().trySkinId;
  // Only ids above 0 count as a try, so NO_TRY and the default skin 0 both fall back to the
  // selected skin.
  return tried > 0 ? tried : skinId;
}

void UserData::SetSkinId(std::int32_t id) {
  skinId = id;
  // SkinId prefers a try, so without this reset the player's new choice would stay hidden behind
  // it.
  State().trySkinId = NO_TRY;
}

std::int32_t UserData::SpeedUpFxId() const {
  const std::int32_t tried = State().trySpeedUpFxId;
  return tried > 0 ? tried : speedUpFxId;
}

void UserData::SetSpeedUpFxId(std::int32_t id) {
  speedUpFxId = id;
  State().trySpeedUpFxId = NO_TRY;
}

void UserData::ResetTrySkinAndFx() {
  RunState& state = State();
  state.trySkinId = NO_TRY;
  state.trySpeedUpFxId = NO_TRY;
}

void UserData::IncEndGameCount(GameMode gameMode) {
  if (std::int32_t* count = EntryToChange(endCount, Index(gameMode), "endCount")) ++*count;
}

std::int64_t UserData::TotalEndGame() const {
  // The 64-bit start value makes the whole sum 64-bit, so large counts of several modes cannot
  // overflow it.
  return std::accumulate(endCount.begin(), endCount.end(), std::int64_t{0});
}

bool UserData::SetHighestCube(GameMode gameMode, std::int32_t level) {
  std::int32_t* highest = EntryToChange(highestCube, Index(gameMode), "highestCube");
  // An equal level is no new record and returns false, as does a mode without an entry.
  if (!highest || level <= *highest) return false;
  *highest = level;
  return true;
}

std::int32_t UserData::HighestCube() const {
  // An empty list has no largest element to read, hence the separate 0.
  return highestCube.empty() ? 0 : *std::max_element(highestCube.begin(), highestCube.end());
}

void UserData::AddWinStreak(std::int32_t change) {
  // Widened before the clamp, as for the skill stock: a streak of 3 with -5 ends at 0.
  const std::int64_t streak = std::int64_t{winStreak} + change;
  winStreak = static_cast<std::int32_t>(std::clamp<std::int64_t>(streak, 0, std::numeric_limits<std::int32_t>::max()));
}
