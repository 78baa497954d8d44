/*
 * Drives the notification service through an engine whose data folder holds its settings and its
 * kept notifications. Scheduling needs Initialize() first and then a granted permission, which is
 * answered only while frames run. Restart() stands for closing and reopening the game, so whatever
 * is read after it must have come from the data folder. Time is moved by frames for the permission
 * answer and by a replaced clock for delivery. The refusals and damaged files are checked through
 * captured log messages.
 */
#include "sdk/notification_service.hpp"

#include "engine/core/log.hpp"
#include "sdk/sdk_settings.hpp"
#include "tests/support/engine_fixture.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using std::chrono::days;
using std::chrono::seconds;

// Fixture for tests that need an engine. The service belongs to that engine and is reached through
// Service(), while Ready() takes it to the state in which Schedule() is accepted.
class NotificationServiceTest : public test::EngineFixture {
 protected:
  // Looks the service up on each call, so that after a Restart() a test gets the one that belongs
  // to the running engine.
  sdk::NotificationService& Service() { return sdk::NotificationService::Of(Engine()); }

  /// A service set up with one channel and permission granted.
  sdk::NotificationService& Ready() {
    sdk::NotificationService& service = Service();
    service.Initialize({"reminder_channel", "Reminder Channel", "Reminder notifications"});
    const sdk::PermissionRequest request = service.RequestPermission();
    // The request is answered over time, so frames must run before its status is read.
    RunFrames(60);
    EXPECT_EQ(request.Status(), sdk::PermissionStatus::Granted);
    return service;
  }

  // Replaces the whole settings file. Call Restart() afterwards, as the permission test does, so
  // that the service starts with the new settings.
  void WriteSettings(const nlohmann::json& settings) {
    std::ofstream(DataFolder() / sdk::SdkSettings::FILE_NAME) << settings.dump();
  }
};

TEST_F(NotificationServiceTest, PermissionAnswersComeFromTheSettings) {
  struct Case {
    const char* setting;
    sdk::PermissionStatus expected;
  };
  const Case cases[] = {{"granted", sdk::PermissionStatus::Granted},
                        {"denied", sdk::PermissionStatus::Denied},
                        {"pending", sdk::PermissionStatus::Pending}};
  // Each round writes its own settings and restarts, so no answer is carried over from the round
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    WriteSettings({{"notifications", {{"permission", c.setting}, {"permissionSeconds", 0.5}}}});
    Restart();
    const sdk::PermissionRequest request = Service().RequestPermission();
    // At 60 frames a second, 29 frames are about 0.483 s, just short of the 0.5 s set above.
    RunFrames(29);
    EXPECT_EQ(request.Status(), sdk::PermissionStatus::Pending) << "the player takes half a second";
    // Ten more seconds are far beyond the delay, so in the "pending" case the status is shown to
    // stay Pending and not merely to be late.
    RunFrames(600);
    EXPECT_EQ(request.Status(), c.expected);
    EXPECT_EQ(Service().Permission(), c.expected);
  }
}

// Takes away one reason for refusal at a time: no channel set up, permission not yet asked for,
// permission denied, unknown channel. The same call succeeds only when none is left.
TEST_F(NotificationServiceTest, SchedulingIsRefusedWithoutChannelOrPermission) {
  engine::LogCapture log;
  const auto later = Service().Now() + days(1);
  EXPECT_FALSE(Service().Schedule("reminder_channel", "t", "x", later));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not initialised"));

  Service().Initialize({"reminder_channel", "Reminder Channel", "Reminder notifications"});
  EXPECT_FALSE(Service().Schedule("reminder_channel", "t", "x", later));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "permission to post notifications is Pending"));

  // This sets only what the next request will be told. The permission itself changes after
  // RequestPermission() and some frames.
  Service().SetPermissionAnswer(sdk::PermissionStatus::Denied);
  Service().RequestPermission();
  RunFrames(60);
  EXPECT_FALSE(Service().Schedule("reminder_channel", "t", "x", later));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is Denied"));

  Service().SetPermissionAnswer(sdk::PermissionStatus::Granted);
  Service().RequestPermission();
  RunFrames(60);
  EXPECT_FALSE(Service().Schedule("other_channel", "t", "x", later));
  EXPECT_TRUE(Service().Schedule("reminder_channel", "t", "x", later));
  // A count of one shows that the refused calls left nothing behind in the schedule.
  EXPECT_EQ(Service().Scheduled().size(), 1u);
}

TEST_F(NotificationServiceTest, SchedulesPersistAcrossARestartAndCancelAllClearsThem) {
  // Fire times are stored as whole Unix seconds. Without this rounding the fraction would be lost
  // in the file and the equality checks after the restart would fail.
  const auto now = std::chrono::time_point_cast<seconds>(Ready().Now());
  const auto first = Service().Schedule("reminder_channel", "Come back", "Your train waits", now + days(1));
  const auto second = Service().Schedule("reminder_channel", "Still here", "Cubes to merge", now + days(30));
  // Both ids are dereferenced below, so the test must stop here if either call was refused.
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);

  Restart();
  const auto& scheduled = Service().Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].id, *first);
  EXPECT_EQ(scheduled[0].title, "Come back");
  EXPECT_EQ(scheduled[0].text, "Your train waits");
  EXPECT_EQ(scheduled[0].channelId, "reminder_channel");
  EXPECT_EQ(scheduled[0].fireTime, now + days(1));
  EXPECT_EQ(scheduled[1].fireTime, now + days(30));
  ASSERT_EQ(Service().Channels().size(), 1u);
  EXPECT_EQ(Service().Channels()[0].name, "Reminder Channel");

  // The new run sets up its channel and asks for permission again before it schedules.
  Ready();
  const auto third = Service().Schedule("reminder_channel", "New", "x", now + days(2));
  ASSERT_TRUE(third);
  // The third id must be above the second although a restart lies between them, so the id counter
  // has to be stored as well as the entries.
  EXPECT_GT(*third, *second) << "ids are never handed out twice";
  Service().CancelAllScheduled();
  EXPECT_TRUE(Service().Scheduled().empty());
  // A second restart shows that the clearing reached the file and not just the list in memory.
  Restart();
  EXPECT_TRUE(Service().Scheduled().empty());
}

TEST_F(NotificationServiceTest, NotificationsWhoseTimeHasComeAreDeliveredAndCanBeCleared) {
  const auto now = std::chrono::time_point_cast<seconds>(Ready().Now());
  Service().Schedule("reminder_channel", "Tomorrow", "x", now + days(1));
  Service().Schedule("reminder_channel", "Next week", "x", now + days(7));

  Restart();
  // Day 3 lies between the two fire times, so the one due on day 1 is delivered and the one due on
  // day 7 stays scheduled. The clock is replaced after the restart so that it applies to the new
  // run.
  Service().SetNowSource([now] { return now + days(3); });  // three days pass while the game is closed
  RunFrames(1);
  ASSERT_EQ(Service().Delivered().size(), 1u);
  EXPECT_EQ(Service().Delivered()[0].title, "Tomorrow");
  ASSERT_EQ(Service().Scheduled().size(), 1u);
  // Clearing delivered notifications must leave the scheduled ones alone, which the count of one
  // below confirms.
  Service().CancelAllDelivered();
  EXPECT_TRUE(Service().Delivered().empty());
  EXPECT_EQ(Service().Scheduled().size(), 1u);
}

TEST_F(NotificationServiceTest, TheNotificationThatOpenedTheGame) {
  const auto now = Ready().Now();
  const auto id = Service().Schedule("reminder_channel", "Come back", "Your train waits", now + days(1));
  ASSERT_TRUE(id);
  Restart();
  // After an ordinary start there is no answered notification, even though one is scheduled.
  EXPECT_FALSE(Service().LastRespondedNotification());

  // The id arrives as text, so the service has to parse it and then find the matching entry.
  Service().SetOpenedFromNotification(std::to_string(*id));
  const auto opened = Service().LastRespondedNotification();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->id, *id);
  EXPECT_EQ(opened->title, "Come back");
  EXPECT_TRUE(Service().Scheduled().empty()) << "a tapped notification leaves the device";

  // Restarting drops the response recorded above, so the next check sees only what 777 brings.
  Restart();
  engine::LogCapture log;
  Service().SetOpenedFromNotification("777");
  // An id with no stored entry still counts as a response and carries just that number; the log
  // gets a warning, not an error.
  ASSERT_TRUE(Service().LastRespondedNotification());
  EXPECT_EQ(Service().LastRespondedNotification()->id, 777);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no notification 777"));

  Restart();
  Service().SetOpenedFromNotification("seven");
  // Text that is not a number gives no response at all, unlike the unknown number above.
  EXPECT_FALSE(Service().LastRespondedNotification());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"seven\" is not a notification id"));
}

TEST_F(NotificationServiceTest, ADamagedFileIsNamedKeptAsideAndReadAsEmpty) {
  std::ofstream(DataFolder() / "notifications.json") << "{\"scheduled\": [";
  // The capture must exist before the first Service() call, since that is where the file is read
  // and the error logged.
  engine::LogCapture log;
  EXPECT_TRUE(Service().Scheduled().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (DataFolder() / "notifications.json").string() + " is damaged"));
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "notifications.json.damaged"));
}

TEST_F(NotificationServiceTest, DamagedEntriesAreNamedAndSkippedAndTheRestIsKept) {
  // Builds one stored entry that differs only in id and fire time, so either can be made unusable
  // on its own.
  const auto entry = [](nlohmann::json id, nlohmann::json fire) {
    return nlohmann::json{
        {"id", id}, {"channel", "reminder_channel"}, {"title", "t"}, {"text", "x"}, {"fireTimeUnix", fire}};
  };
  const std::int64_t year2100 = 4'102'444'800;
  // The first channel has a number where an id text belongs. Of the scheduled entries only the
  // first is usable: its id is the largest 32-bit signed value, while 4294967296 is 2^32 and does
  // not fit. The last two fail on their fire time; a system clock counting nanoseconds in 64 bits
  // ends near second 9223372036. The stored nextId is 2^32 too, so it cannot be used as it stands.
  nlohmann::json file = {
      {"channels", {{{"id", 5}}, {{"id", "reminder_channel"}, {"name", "Reminder Channel"}, {"description", "d"}}}},
      {"nextId", 4'294'967'296},
      {"scheduled",
       {entry(2'147'483'647, year2100), entry(4'294'967'296, year2100), entry(3, 99'999'999'999'999'999),
        entry(4, 15'964'557'348)}}};  // the year 2475: past the clock's end, though before 9999
  std::ofstream(DataFolder() / "notifications.json") << file.dump();
  engine::LogCapture log;
  ASSERT_EQ(Service().Channels().size(), 1u);
  ASSERT_EQ(Service().Scheduled().size(), 1u);
  EXPECT_EQ(Service().Scheduled()[0].id, 2'147'483'647);
  for (const char* named : {"\"channels\" entry 0", "\"scheduled\" entry 1", "\"scheduled\" entry 2",
                            "\"scheduled\" entry 3"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, named)) << named;
  std::ifstream aside(DataFolder() / "notifications.json.damaged");
  // The copy is compared as parsed JSON, so the skipped entries must still be in it.
  EXPECT_EQ(nlohmann::json::parse(aside), file) << "the file as it was is kept beside it";

  Ready();
  const auto next = Service().Schedule("reminder_channel", "New", "x", Service().Now() + days(1));
  ASSERT_TRUE(next);
  // The kept entry holds 2147483647, so counting on would overflow; 1 is free and is handed out.
  EXPECT_EQ(*next, 1) << "past the largest id the count starts over";
}

// A local day lasts 23 or 25 hours when daylight saving changes, so adding d times 24 hours could
// shift the time of day. The hour and minute must match exactly, while the elapsed time may differ
// by one hour: 7 days may be 167 to 169 hours.
TEST(NotificationServiceDaysTest, AddingLocalDaysKeepsTheTimeOfDay) {
  const auto start = std::chrono::system_clock::from_time_t(1'700'000'000);  // a fixed instant
  for (int d : {1, 2, 3, 5, 7, 15, 30}) {
    const auto moved = sdk::NotificationService::AddLocalDays(start, d);
    const std::time_t a = std::chrono::system_clock::to_time_t(start);
    const std::time_t b = std::chrono::system_clock::to_time_t(moved);
    std::tm ta{};
    std::tm tb{};
    // localtime_r fills the caller's struct; localtime may return the same shared buffer for both
    // calls, and the comparison would then prove nothing.
    localtime_r(&a, &ta);
    localtime_r(&b, &tb);
    EXPECT_EQ(ta.tm_hour, tb.tm_hour);
    EXPECT_EQ(ta.tm_min, tb.tm_min);
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(moved - start).count();
    EXPECT_NEAR(static_cast<double>(hours), d * 24.0, 1.0);
  }
}

}  // namespace
