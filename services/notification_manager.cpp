/*
 * Starts one coroutine that readies the notification service, waits for the permission answer,
 * replaces the reminders if it was granted, and finally reports a tap that opened the game. The
 * flag that refuses a second start lives in a subsystem of the engine, so it outlasts the
 * component that set it. Each wait hands control back to the frame loop.
 */
#include "services/notification_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "services/analytics_manager.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

NotificationManager::RunState& NotificationManager::State() {
  engine::Engine& eng = engine::Engine::Current();
  return eng.FindOrAddSubsystem<RunState>();
}

// The engine is tested first because State() needs a current one; without an engine the answer is
// simply false.
bool NotificationManager::Initialized() { return engine::Engine::Exists() && State().initialized; }

std::vector<std::shared_ptr<const NotificationSheet>> NotificationManager::ShuffledRows() {
  std::vector<std::pair<double, std::shared_ptr<const NotificationSheet>>> keyed;
  engine::Random& random = engine::Engine::Current().GameRandom();
  for (const auto& [id, row] : NotificationSheet::GetDictionary()) keyed.emplace_back(random.NextDouble(), row);
  // Only the keys are compared, so two equal keys leave their rows in dictionary order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<const NotificationSheet>> rows;
  rows.reserve(keyed.size());
  for (auto& [key, row] : keyed) rows.push_back(std::move(row));
  return rows;
}

void NotificationManager::Started() {
  RunState& state = State();
  if (state.initialized) throw std::logic_error("NotificationsManager already initialized.");
  state.initialized = true;
  StartRoutine(SetUp());
}

engine::Routine NotificationManager::SetUp() {
  sdk::NotificationService& service = sdk::NotificationService::Of(GetEngine());
  service.Initialize({std::string(CHANNEL_ID), std::string(CHANNEL_NAME), std::string(CHANNEL_DESCRIPTION)});
  // Read before ScheduleReminders clears the delivered notifications, and kept in the coroutine
  // across the waits below.
  const std::optional<sdk::Notification> opened = service.LastRespondedNotification();

  const sdk::PermissionRequest request = service.RequestPermission();
  while (request.Status() == sdk::PermissionStatus::Pending) co_await engine::NextFrame{};
  engine::Log::Info("Notification permission status: " + std::string(sdk::PermissionStatusName(request.Status())));

  // Any other status skips the cancelling too, since that happens inside ScheduleReminders.
  if (request.Status() == sdk::PermissionStatus::Granted) {
    engine::Routine scheduling = ScheduleReminders(ShuffledRows());
    co_await scheduling;
  }

  if (opened) {
    const engine::UntilTrue analyticsReady{[] { return AnalyticsManager::SdkInitialized(); }};
    co_await analyticsReady;
    co_await engine::NextFrame{};
    engine::Log::Info("open_by_notification");
    AnalyticsManager::LogEvent("open_by_notification");
  }
}

engine::Routine NotificationManager::ScheduleReminders(std::vector<std::shared_ptr<const NotificationSheet>> rows) {
  sdk::NotificationService& service = sdk::NotificationService::Of(engine::Engine::Current());
  service.CancelAllScheduled();
  service.CancelAllDelivered();
  if (rows.empty()) co_return;  // nothing to remind the player with
  for (std::size_t i = 0; i < REMINDER_DAYS.size(); ++i) {
    // With three rows the seven reminders take rows 0, 1, 2, 0, 1, 2, 0. The reference stays valid
    // across the wait because the coroutine owns its by-value vector.
    const std::shared_ptr<const NotificationSheet>& row = rows[i % rows.size()];
    const auto fireTime = sdk::NotificationService::AddLocalDays(service.Now(), REMINDER_DAYS[i]);
    service.Schedule(CHANNEL_ID, row->title, row->text, fireTime);
    co_await engine::NextFrame{};
  }
}
