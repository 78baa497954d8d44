#pragma once

#include "config/notification_sheet.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/subsystem.hpp"
#include "sdk/notification_service.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

/// Brings lapsed players back with local reminders. Once per run, when its object starts,
/// it sets up the reminder channel, asks for permission and, when granted, replaces every
/// pending reminder by seven fresh ones 1, 2, 3, 5, 7, 15 and 30 days from now, with the
/// texts of the `NotificationSheet` rows in a shuffled order (an empty sheet schedules
/// none). When the game was opened by tapping a reminder it logs "open_by_notification"
/// once analytics is ready. Main thread only.
class NotificationManager : public engine::Component {
 public:
  static constexpr std::string_view CHANNEL_ID = "reminder_channel";
  static constexpr std::string_view CHANNEL_NAME = "Reminder Channel";
  static constexpr std::string_view CHANNEL_DESCRIPTION = "Reminder notifications";
  /// Days after the moment of scheduling at which the reminders fire, in order.
  static constexpr std::array<int, 7> REMINDER_DAYS = {1, 2, 3, 5, 7, 15, 30};

  /// True once a manager has started in this run.
  static bool Initialized();

  /// The sheet's rows in a shuffled order: each row gets a uniform random key from the
  /// engine's random source and the rows are sorted by it.
  static std::vector<std::shared_ptr<const NotificationSheet>> ShuffledRows();

  /// Replaces every pending and shown notification by the reminder series: one reminder
  /// per frame, the i-th at REMINDER_DAYS[i] local days from now with the texts of row
  /// i modulo the number of rows. No rows: the old ones are cancelled and none scheduled.
  static engine::Routine ScheduleReminders(std::vector<std::shared_ptr<const NotificationSheet>> rows);

  /// What the run shares: set by the first start.
  class RunState : public engine::Subsystem {
   public:
    bool initialized = false;
  };

 protected:
  /// Throws std::logic_error "NotificationsManager already initialized." when a manager
  /// already started in this run; otherwise runs the set-up routine.
  void Started() override;

 private:
  engine::Routine SetUp();
  static RunState& State();
};
