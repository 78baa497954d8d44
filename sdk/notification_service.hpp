#pragma once

#include "engine/core/subsystem.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace sdk {

/// The state of a request for permission to post notifications.
enum class PermissionStatus { Pending = 0, Granted = 1, Denied = 2 };

/// "Pending", "Granted" or "Denied".
std::string_view PermissionStatusName(PermissionStatus status);
std::optional<PermissionStatus> ParsePermissionStatus(std::string_view name);

/// A notification channel: what the device shows in its settings for a group of notifications.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

/// A one-time local notification.
struct Notification {
  std::int32_t id = 0;
  std::string channelId;
  std::string title;
  std::string text;
  /// When the device shows it (whole seconds).
  std::chrono::system_clock::time_point fireTime{};
};

/// An asynchronous permission request: its status reads `Pending` until the player answers.
/// Copies share the one request.
class PermissionRequest {
 public:
  PermissionRequest() : status(std::make_shared<PermissionStatus>(PermissionStatus::Pending)) {}
  PermissionStatus Status() const { return *status; }

 private:
  friend class NotificationService;
  std::shared_ptr<PermissionStatus> status;
};

/// The device's local-notification service, in test mode. It keeps its channels, the
/// scheduled notifications and those already shown ("delivered": their time has come) in
/// "notifications.json" in the data folder, so schedules outlive the run as they outlive
/// the app on a phone. Nothing is shown: a notification whose time has come simply moves
/// from scheduled to delivered, at start-up or during the run.
///
/// The notification that opened the game is set by the app from its command line
/// (`SetOpenedFromNotification`).
///
/// Settings ("sdk_settings.json"): "notifications.permission" — what the player answers,
/// "granted" (default), "denied" or "pending" (never answers); "notifications.permissionSeconds"
/// — real seconds until the answer (default 0.2). Main thread only.
class NotificationService : public engine::Subsystem {
 public:
  static constexpr const char* FILE_NAME = "notifications.json";
  using Clock = std::chrono::system_clock;

  /// The service of `engine`, loaded from its data folder on first use.
  static NotificationService& Of(engine::Engine& engine);
  explicit NotificationService(engine::Engine& engine);

  /// Sets the service up with `channel` (registered, or updated when its id is known).
  void Initialize(const NotificationChannel& channel);
  bool IsInitialized() const { return initialized; }
  const std::vector<NotificationChannel>& Channels() const { return channels; }

  /// The notification the player tapped to open the game in this run, if any.
  std::optional<Notification> LastRespondedNotification() const { return responded; }
  /// Marks this run as opened by tapping the notification with the decimal `id`: the
  /// known notification with that id (delivered or scheduled) is taken off the device and
  /// becomes the responded one; an unknown id still counts, with empty texts (and a
  /// warning). A text that is not a whole number is logged as an error and ignored.
  void SetOpenedFromNotification(std::string_view id);

  /// Asks the player for permission; the answer comes on the main thread after the
  /// configured delay (or never, when the player leaves it pending).
  PermissionRequest RequestPermission();
  /// The latest answer of the player in this run (`Pending` before any).
  PermissionStatus Permission() const { return permission; }

  /// Schedules a one-time notification on a registered channel. Returns its id, or nothing
  /// (with an error naming the reason) when the service is not initialised, the channel is
  /// unknown, or permission has not been granted.
  std::optional<std::int32_t> Schedule(std::string_view channelId, std::string title, std::string text,
                                       Clock::time_point fireTime);
  void CancelAllScheduled();
  void CancelAllDelivered();
  const std::vector<Notification>& Scheduled() const { return scheduled; }
  const std::vector<Notification>& Delivered() const { return delivered; }

  /// The device's wall clock (tests may replace it).
  Clock::time_point Now() const { return now ? now() : Clock::now(); }
  void SetNowSource(std::function<Clock::time_point()> source) { now = std::move(source); }
  /// `time` moved by whole calendar days in the device's local time zone: the same time of
  /// day, even across a daylight-saving change.
  static Clock::time_point AddLocalDays(Clock::time_point time, int days);

  /// What later permission requests answer (overrides the settings file).
  void SetPermissionAnswer(PermissionStatus answer) { permissionAnswer = answer; }
  void SetPermissionSeconds(double seconds) { permissionSeconds = seconds; }
  std::filesystem::path File() const { return dataFolder / FILE_NAME; }

  void Frame(float gameSeconds, float realSeconds) override;

 private:
  void Load();
  void Store() const;
  /// Moves every scheduled notification whose time has come to the delivered list.
  void DeliverDue();
  /// The id after `id`; past the largest id the count starts over at 1.
  static std::int32_t NextAfter(std::int32_t id);

  engine::Engine& eng;
  std::filesystem::path dataFolder;
  std::vector<NotificationChannel> channels;
  std::vector<Notification> scheduled;
  std::vector<Notification> delivered;
  std::optional<Notification> responded;
  std::function<Clock::time_point()> now;
  std::int32_t nextId = 1;
  PermissionStatus permission = PermissionStatus::Pending;
  PermissionStatus permissionAnswer = PermissionStatus::Granted;
  double permissionSeconds = 0.2;
  bool initialized = false;
};

}  // namespace sdk
