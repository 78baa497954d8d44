/*
 * Checks which reminders the NotificationManager leaves with the device's notification service,
 * and how a launch from a reminder is reported through analytics. A start asks for permission; if
 * it is granted, old reminders are cleared and seven new ones are scheduled, one per frame, with
 * texts from the shuffled sheet rows. Tests set the clock, the permission answer and the opening
 * notification on the service before they add the manager, since its start uses them. Restart
 * stands for a new launch and keeps the scheduled reminders.
 */
#include "services/notification_manager.hpp"

#include "engine/core/log.hpp"
#include "sdk/analytics_sdk.hpp"
#include "sdk/notification_service.hpp"
#include "services/analytics_manager.hpp"
#include "tests/support/engine_fixture.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::system_clock;

// Days after the launch on which the reminders fall, in scheduling order.
constexpr int REMINDER_DAYS[] = {1, 2, 3, 5, 7, 15, 30};

// Rows are numbered from 1 in the order given, and each key equals its row's id because id++ hands
// over the old value. The finished table replaces the shared one as a whole.
void InstallSheet(const std::vector<std::string>& titles) {
  NotificationSheet::Dictionary rows;
  std::int32_t id = 1;
  for (const std::string& title : titles) {
    auto row = std::make_shared<NotificationSheet>();
    row->id = id;
    row->title = title;
    row->text = title + " text";
    rows.Insert(id++, std::move(row));
  }
  NotificationSheet::SetDictionary(std::move(rows));
}

/// Hosts a routine for the tests.
class Host : public engine::Component {};

class NotificationManagerTest : public test::EngineFixture {
 protected:
  // The sheet is shared static data, so it is installed afresh for each test, before a manager can
  // read it.
  NotificationManagerTest() { InstallSheet({"A", "B", "C"}); }

  sdk::NotificationService& Service() { return sdk::NotificationService::Of(Engine()); }
  /// Freezes the device's clock at `time` for this run.
  void SetNow(Clock::time_point time) {
    // The time is captured by value, so the clock stands still however many frames run. Tests that
    // need a fixed time after Restart set it again.
    Service().SetNowSource([time] { return time; });
  }
  void AddManager() { Scene().CreateObject("NotificationManager").Add<NotificationManager>(); }
  std::vector<std::string> ScheduledTitles() {
    std::vector<std::string> titles;
    for (const auto& n : Service().Scheduled()) titles.push_back(n.title);
    return titles;
  }
  int OpenEventsSent() {
    int count = 0;
    // Before the first event there is no file; the stream then fails to open, the loop reads
    // nothing and the count is 0.
    std::ifstream in(DataFolder() / "analytics" / "events.jsonl");
    for (std::string line; std::getline(in, line);)
      if (nlohmann::json::parse(line)["event"] == "open_by_notification") ++count;
    return count;
  }

  // Cut to whole seconds; the expected fire times are worked out from it and compared for
  // equality.
  const Clock::time_point launch = std::chrono::time_point_cast<std::chrono::seconds>(Clock::now());
};

TEST_F(NotificationManagerTest, SevenRemindersOnePerFrameWithTheShuffledRowsInTurn) {
  SetNow(launch);
  engine::LogCapture log;
  AddManager();
  while (Service().Scheduled().empty() && Clock().FrameCount() < 300) RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Notification permission status: Granted"));
  // The loop above stops on the frame that scheduled the first reminder, so counting goes on from
  // 2.
  for (std::size_t expected = 2; expected <= 7; ++expected) {
    RunFrames(1);
    EXPECT_EQ(Service().Scheduled().size(), expected) << "one reminder per frame";
  }
  RunFrames(5);
  const auto& scheduled = Service().Scheduled();
  ASSERT_EQ(scheduled.size(), 7u);

  const std::vector<std::string> titles = ScheduledTitles();
  // The first three titles are compared as a set, because the shuffle may put them in any order
  // but must use each row once.
  EXPECT_EQ(std::set<std::string>(titles.begin(), titles.begin() + 3), (std::set<std::string>{"A", "B", "C"}));
  // With three rows the order repeats: reminders 3 and 6 take the title of 0, 4 that of 1 and 5
  // that of 2. An order B, C, A gives B, C, A, B, C, A, B.
  for (std::size_t i = 3; i < 7; ++i) EXPECT_EQ(titles[i], titles[i % 3]) << "reminder " << i;
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(scheduled[i].text, titles[i] + " text");
    EXPECT_EQ(scheduled[i].channelId, "reminder_channel");
    EXPECT_EQ(scheduled[i].fireTime,
              sdk::NotificationService::AddLocalDays(launch, REMINDER_DAYS[i]));
  }
  ASSERT_EQ(Service().Channels().size(), 1u);
  EXPECT_EQ(Service().Channels()[0].name, "Reminder Channel");
  EXPECT_EQ(Service().Channels()[0].description, "Reminder notifications");
  EXPECT_TRUE(NotificationManager::Initialized());
}

TEST_F(NotificationManagerTest, TheShuffleFollowsTheRandomSource) {
  std::set<std::vector<std::string>> orders;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // Every seed must give a complete permutation. Three rows have six orders, so one seed may
    // repeat another's; the test asks for at least two different orders among twelve.
    Engine().GameRandom().Seed(seed);
    std::vector<std::string> order;
    for (const auto& row : NotificationManager::ShuffledRows()) order.push_back(row->title);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()), (std::set<std::string>{"A", "B", "C"}));
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(NotificationManagerTest, ASecondLaunchReplacesTheRemindersCountedFromIt) {
  SetNow(launch);
  AddManager();
  RunSeconds(1.0);
  ASSERT_EQ(Service().Scheduled().size(), 7u);

  Restart();
  // After five hours not even the first day's reminder is due, so all seven old ones are still
  // waiting. If they were not cancelled, fourteen would be counted.
  const auto second = launch + std::chrono::hours(5);  // later the same day
  SetNow(second);
  AddManager();
  RunSeconds(1.0);
  const auto& scheduled = Service().Scheduled();
  ASSERT_EQ(scheduled.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(scheduled[i].fireTime,
              sdk::NotificationService::AddLocalDays(second, REMINDER_DAYS[i]));
}

TEST_F(NotificationManagerTest, AGrantedLaunchAlsoClearsTheRemindersAlreadyShown) {
  SetNow(launch);
  AddManager();
  RunSeconds(1.0);
  ASSERT_EQ(Service().Scheduled().size(), 7u);

  Restart();
  // After four days the reminders for days 1, 2 and 3 have fallen due, and those for 5, 7, 15 and
  // 30 have not.
  SetNow(launch + std::chrono::hours(24 * 4));  // the first three have been shown meanwhile
  // This frame runs before the manager is added, so the service moves the due reminders to the
  // delivered list and there is something to clear.
  RunFrames(1);
  ASSERT_EQ(Service().Delivered().size(), 3u);
  AddManager();
  RunSeconds(1.0);
  EXPECT_TRUE(Service().Delivered().empty());
  EXPECT_EQ(Service().Scheduled().size(), 7u);
}

TEST_F(NotificationManagerTest, WithoutPermissionEarlierRemindersStayUntouched) {
  SetNow(launch);
  AddManager();
  RunSeconds(1.0);
  const std::vector<std::string> before = ScheduledTitles();
  ASSERT_EQ(before.size(), 7u);

  // Cancelling must wait for a granted answer. If it came first, a refused or unanswered request
  // would leave the player with no reminders.
  for (const auto answer : {sdk::PermissionStatus::Denied, sdk::PermissionStatus::Pending}) {
    Restart();
    Service().SetPermissionAnswer(answer);
    engine::LogCapture log;
    AddManager();
    RunSeconds(2.0);
    EXPECT_EQ(ScheduledTitles(), before);
    // Checks both directions: the status line must appear for Denied and must be absent while the
    // answer is pending.
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Notification permission status: Denied"),
              answer == sdk::PermissionStatus::Denied);
  }
}

TEST_F(NotificationManagerTest, AnEmptySheetCancelsTheOldRemindersAndSchedulesNone) {
  SetNow(launch);
  AddManager();
  RunSeconds(1.0);
  ASSERT_EQ(Service().Scheduled().size(), 7u);
  Host& host = Scene().CreateObject("host").Add<Host>();
  // The routine is run directly on a host component with an empty row list. Old reminders must go
  // even then, and picking a row in turn must not divide by the zero row count.
  host.StartRoutine(NotificationManager::ScheduleReminders({}));
  RunFrames(10);
  EXPECT_TRUE(Service().Scheduled().empty());
}

TEST_F(NotificationManagerTest, OpeningFromAReminderIsLoggedOnceAfterAnalyticsIsReady) {
  Service().SetOpenedFromNotification("3");
  Service().SetPermissionAnswer(sdk::PermissionStatus::Denied);  // the report does not need permission
  // Holds analytics back for two seconds, so the check at 1.9 seconds falls before it is ready and
  // the report must still be waiting.
  sdk::AnalyticsSdk::Of(Engine()).SetDependencyCheckSeconds(2.0);
  engine::LogCapture log;
  AddManager();
  Scene().CreateObject("AnalyticsManager").Add<AnalyticsManager>();
  RunSeconds(1.9);
  EXPECT_FALSE(AnalyticsManager::SdkInitialized());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "open_by_notification"));
  RunSeconds(2.0);
  EXPECT_EQ(OpenEventsSent(), 1);
  int infoLines = 0;
  // The whole text is compared, so other lines that merely contain the event name are not counted.
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Info && line.text == "open_by_notification") ++infoLines;
  EXPECT_EQ(infoLines, 1);

  Restart();  // a launch not opened from a reminder reports nothing
  AddManager();
  Scene().CreateObject("AnalyticsManager").Add<AnalyticsManager>();
  RunSeconds(2.0);
  // The events file is kept across the restart, so the total of 1 is the report from the first
  // launch.
  EXPECT_EQ(OpenEventsSent(), 1);
}

TEST_F(NotificationManagerTest, ASecondManagerInOneRunFails) {
  engine::LogCapture log;
  AddManager();
  // The first manager has to start before the second is added, as it is the start that marks the
  // run as initialized.
  RunFrames(1);
  AddManager();
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "NotificationsManager already initialized."));
}

}  // namespace
