#include "app/front_end_pilot.hpp"
#include "app/match_summary.hpp"
#include "app/replay_run.hpp"
#include "app/window_recording.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "framework/date_time.hpp"
#include "profile/user_data.hpp"
#include "tests/app/summary_text.hpp"
#include "tests/framework/time_zone_guard.hpp"
#include "tests/support/engine_fixture.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/meta/daily_reward_popup.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Two device zones 26 hours apart: the same instant reads more than a day apart locally.
constexpr const char* ZONE_BEHIND = "AAA12";
constexpr const char* ZONE_AHEAD = "BBB-14";

std::filesystem::path Assets() { return test::SourceDir() / "data"; }

engine::EngineDefinition EngineIn(const std::filesystem::path& data, std::uint64_t seed = 0) {
  engine::EngineDefinition def;
  def.dataFolder = data;
  def.assetFolder = Assets();
  def.seed = seed;
  return def;
}

void SaveProfile(const std::filesystem::path& data, const std::function<void(UserData&)>& change) {
  engine::Engine game(EngineIn(data));
  UserData& profile = UserData::Load();
  change(profile);
  profile.SaveNow();
}

// What the timed rewards leave in the saved profile.
struct Claims {
  std::int64_t coin = 0;
  std::int32_t dailyIndex = 0;
  std::int64_t claimDaily = 0;
  std::int32_t tutPopupIdx = 0;
  bool operator==(const Claims&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Claims& c) {
  return out << "coin " << c.coin << ", day " << c.dailyIndex << " claimed at " << c.claimDaily << ", popups "
             << c.tutPopupIdx;
}

Claims ClaimsIn(const std::filesystem::path& data) {
  engine::Engine game(EngineIn(data));
  const UserData& p = UserData::Load();
  return {p.coin, p.dailyIndex, p.claimDaily, p.tutPopupIdx};
}

bool HomeShown() {
  const HomeUI* home = HomeUI::I();
  return home && home->main && home->main->IsOnInTree();
}

// The first daily reward opens by itself at home once its wait is over; the recording's
// wait ends an hour after it starts, so it never opens there. A replay on a device whose
// clock reads a day later must not open it either.
TEST(ReplayClockTest, AHeadlessMatchReplaysTheSameOnADeviceClockADayAhead) {
  test::TempFolder data, place, work;
  app::RunnerDefinition def;
  def.dataDir = data.Path();
  def.assetsDir = Assets();
  def.seed = 13;
  def.mode = GameMode::Survival;
  def.bot = true;
  def.maxSeconds = 2.0;
  def.trace = work.Path() / "recorded.jsonl";
  const std::filesystem::path file = work.Path() / "match.replay";
  app::MatchSummary recorded;
  {
    test::TimeZoneGuard zone(ZONE_BEHIND);
    SaveProfile(data.Path(), [](UserData& p) {
      p.startGameCount = 3;
      p.claimDaily = (Quilnar::DateTime::Now() - 22h).Ticks();
    });
    recorded = app::RecordHeadlessGame(def, file);
  }
  const Claims kept = ClaimsIn(data.Path());
  ASSERT_EQ(kept.tutPopupIdx, 1) << "home looked for its first popup";

  test::TimeZoneGuard zone(ZONE_AHEAD);
  const app::MatchSummary replayed =
      app::ReplayHeadlessGame(file, {place.Path() / "data", Assets(), work.Path() / "replayed.jsonl"});
  EXPECT_EQ(test::PlainSummary(replayed), test::PlainSummary(recorded));
  EXPECT_EQ(test::ReadText(work.Path() / "replayed.jsonl"), test::ReadText(work.Path() / "recorded.jsonl"));
  EXPECT_EQ(ClaimsIn(place.Path() / "data"), kept);
}

// A windowed session at home whose daily reward becomes claimable a few seconds in: the
// player opens it once the wait is over and claims. The replay, on a device whose clock
// reads a day earlier, claims the same reward at the same recorded time.
TEST(ReplayClockTest, AClaimJustAfterTheDailyWaitEndsReplaysTheSameOnADeviceClockADayBehind) {
  test::TempFolder data, place, work;
  const std::filesystem::path file = work.Path() / "claim.replay";
  app::WindowRunStart start;
  start.seed = 17;
  std::string recorded;
  {
    test::TimeZoneGuard zone(ZONE_AHEAD);
    SaveProfile(data.Path(), [](UserData& p) {
      p.startGameCount = 3;
      p.tutPopupIdx = 1;
      p.dailyIndex = 1;
      p.claimDaily = (Quilnar::DateTime::Now() - 23h + 8s).Ticks();
    });
    app::WindowRecording recording(start, data.Path(), app::ReplayBuild());
    engine::Engine game(EngineIn(data.Path(), start.seed));
    app::PrepareWindowEngine(game, start);
    recording.Attach(game);
    app::SessionRun run(game, start, /*steer=*/true, {});
    std::vector<std::string> screens;
    app::FrontEndPilot pilot(game, run.Session().Driver().Scene().ui.Object(), screens);
    ASSERT_TRUE(pilot.RunUntil(HomeShown));
    ASSERT_FALSE(DailyRewardPopup::CanClaim(UserData::Cache())) << "home came up after the wait";
    ASSERT_TRUE(pilot.RunUntil([&] { return game.GetClock().RealTime() > 10.0; }));
    ASSERT_TRUE(pilot.Press("DailyButton"));
    ASSERT_TRUE(pilot.Press("Claim"));
    for (int i = 0; i < 30; ++i) game.RunFrame();
    const app::MatchSummary end = run.Summary();
    recorded = test::PlainSummary(end);
    recording.Finish(game, file, end, {});
  }
  const Claims kept = ClaimsIn(data.Path());
  ASSERT_EQ(kept.dailyIndex, 2) << "the recorded run claimed its reward";

  test::TimeZoneGuard zone(ZONE_BEHIND);
  const app::MatchSummary replayed = app::ReplayHeadlessGame(file, {place.Path() / "data", Assets(), {}});
  EXPECT_EQ(test::PlainSummary(replayed), recorded);
  EXPECT_EQ(ClaimsIn(place.Path() / "data"), kept);
}

}  // namespace
