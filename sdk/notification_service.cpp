/*
 * Keeps local notifications in two lists, scheduled and delivered, and stores them with the
 * channels and the next id in one JSON file. The constructor loads that file, and each frame moves
 * entries whose time has come from the first list to the second. Scheduling needs Initialize in
 * this run, a registered channel and a granted permission, whose answer arrives later through the
 * scheduler and is not stored in the file.
 */
#include "sdk/notification_service.hpp"

#include "engine/core/atomic_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "sdk/sdk_scheduler.hpp"
#include "sdk/sdk_settings.hpp"
#include "sdk/trace_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <limits>

namespace sdk {
namespace {

std::int64_t UnixSeconds(NotificationService::Clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::optional<NotificationChannel> ChannelFromJson(const nlohmann::ordered_json& in) {
  if (!in.is_object()) return std::nullopt;
  // There are three outcomes: a missing key gives an empty text, a value of another type gives
  // nothing, and a text gives itself. {"id":"daily"} thus loads with an empty name and
  // description, while a missing id is refused below because it is empty.
  const auto text = [&in](const char* name) -> std::optional<std::string> {
    const auto it = in.find(name);
    if (it == in.end()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  auto id = text("id");
  auto name = text("name");
  auto description = text("description");
  if (!id || id->empty() || !name || !description) return std::nullopt;
  return NotificationChannel{std::move(*id), std::move(*name), std::move(*description)};
}

nlohmann::ordered_json ToJson(const Notification& n) {
  nlohmann::ordered_json out;
  out["id"] = n.id;
  out["channel"] = n.channelId;
  out["title"] = n.title;
  out["text"] = n.text;
  // The local text is not read back: FromJson takes the time from fireTimeUnix, which does not
  // depend on the time zone.
  out["fireTime"] = TraceFile::LocalText(n.fireTime);
  out["fireTimeUnix"] = UnixSeconds(n.fireTime);
  return out;
}

// The fields are checked before they are read, because get throws on a mismatched type and one bad
// entry must cost only itself, not the whole load.
std::optional<Notification> FromJson(const nlohmann::ordered_json& in) {
  if (!in.is_object()) return std::nullopt;
  const auto id = in.find("id");
  const auto channel = in.find("channel");
  const auto title = in.find("title");
  const auto text = in.find("text");
  const auto fire = in.find("fireTimeUnix");
  // An id out of range would wrap silently, a time out of range would overflow the clock.
  if (id == in.end() || !TraceFile::IntegerIn(*id, 1, std::numeric_limits<std::int32_t>::max()) ||
      channel == in.end() || !channel->is_string() || title == in.end() || !title->is_string() || text == in.end() ||
      !text->is_string() || fire == in.end())
    return std::nullopt;
  const auto fireTime = TraceFile::UnixTime(*fire);
  if (!fireTime) return std::nullopt;
  Notification n;
  n.id = id->get<std::int32_t>();
  n.channelId = channel->get<std::string>();
  n.title = title->get<std::string>();
  n.text = text->get<std::string>();
  n.fireTime = *fireTime;
  return n;
}

}  // namespace

std::string_view PermissionStatusName(PermissionStatus status) {
  switch (status) {
    case PermissionStatus::Pending: return "Pending";
    case PermissionStatus::Granted: return "Granted";
    case PermissionStatus::Denied: return "Denied";
  }
  return "Pending";
}

std::optional<PermissionStatus> ParsePermissionStatus(std::string_view name) {
  const std::string lower = engine::ToLower(name);
  if (lower == "pending") return PermissionStatus::Pending;
  if (lower == "granted") return PermissionStatus::Granted;
  if (lower == "denied") return PermissionStatus::Denied;
  return std::nullopt;
}

NotificationService& NotificationService::Of(engine::Engine& engine) {
  return engine.FindOrAddSubsystem<NotificationService>(engine);
}

NotificationService::NotificationService(engine::Engine& engine) : eng(engine), dataFolder(engine.DataFolder()) {
  const SdkSettings& settings = SdkSettings::Of(engine);
  const std::string answer = settings.Text("notifications.permission", "granted");
  if (auto status = ParsePermissionStatus(answer))
    permissionAnswer = *status;
  else
    settings.ReportBadValue("notifications.permission",
                            "\"" + answer + "\" is none of \"granted\", \"denied\", \"pending\"");
  permissionSeconds = settings.Number("notifications.permissionSeconds", permissionSeconds);
  // Load comes first, so that notifications that fell due between runs are delivered at once,
  // before the first frame.
  Load();
  DeliverDue();
}

// Skips unusable entries one by one, so a list with one bad entry out of five still yields four.
// When no document comes back, the members keep their initial values.
void NotificationService::Load() {
  auto stored = TraceFile::ReadDocument(File(), "notifications");
  if (!stored) return;
  bool refused = false;
  const auto readList = [&](const char* name, std::vector<Notification>& out) {
    const auto list = stored->find(name);
    if (list == stored->end()) return;
    if (!list->is_array()) {
      refused = true;
      engine::Log::Error("the notifications file " + File().string() + ": \"" + name + "\" is not a list; ignored");
      return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (auto n = FromJson((*list)[i])) {
        out.push_back(std::move(*n));
        continue;
      }
      refused = true;
      engine::Log::Error("the notifications file " + File().string() + ": \"" + name + "\" entry " +
                         std::to_string(i) +
                         " lacks id, channel, title, text or fireTimeUnix, or holds one out of range; ignored");
    }
  };
  readList("scheduled", scheduled);
  readList("delivered", delivered);
  if (const auto list = stored->find("channels"); list != stored->end() && list->is_array()) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (auto channel = ChannelFromJson((*list)[i])) {
        channels.push_back(std::move(*channel));
        continue;
      }
      refused = true;
      engine::Log::Error("the notifications file " + File().string() + ": \"channels\" entry " + std::to_string(i) +
                         " lacks a text id, or its name or description is not a text; ignored");
    }
  }
  // A missing, mistyped or out-of-range counter is ignored. The loop below raises nextId past the
  // loaded ids: with 3 and 7 it becomes at least 8.
  if (const auto id = stored->find("nextId");
      id != stored->end() && TraceFile::IntegerIn(*id, 1, std::numeric_limits<std::int32_t>::max()))
    nextId = id->get<std::int32_t>();
  // Never hand out an id twice, even when the stored counter was lost.
  for (const auto* list : {&scheduled, &delivered})
    for (const Notification& n : *list) nextId = std::max(nextId, NextAfter(n.id));
  // The next write drops what was refused; the file as it was stays beside it.
  if (refused) {
    // This must happen before any Store, which would overwrite the refused entries; the DeliverDue
    // that follows in the constructor may already call it.
    const std::filesystem::path aside = engine::AtomicFile::KeepAside(File());
    engine::Log::Error("the notifications file " + File().string() + " is kept as " + aside.string());
  }
}

std::int32_t NotificationService::NextAfter(std::int32_t id) {
  // Wraps to 1 because adding to the largest value would overflow a signed integer, and FromJson
  // accepts no id below 1.
  return id == std::numeric_limits<std::int32_t>::max() ? 1 : id + 1;
}

void NotificationService::Store() const {
  nlohmann::ordered_json document;
  document["channels"] = nlohmann::ordered_json::array();
  for (const NotificationChannel& c : channels)
    document["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
  document["nextId"] = nextId;
  document["scheduled"] = nlohmann::ordered_json::array();
  for (const Notification& n : scheduled) document["scheduled"].push_back(ToJson(n));
  document["delivered"] = nlohmann::ordered_json::array();
  for (const Notification& n : delivered) document["delivered"].push_back(ToJson(n));
  TraceFile::WriteDocument(File(), document);
}

void NotificationService::DeliverDue() {
  const Clock::time_point current = Now();
  const auto due = [current](const Notification& n) { return n.fireTime <= current; };
  // This runs every frame, so the file is written only when something is due.
  if (std::none_of(scheduled.begin(), scheduled.end(), due)) return;
  // Both passes compare with the one time taken above, so exactly the entries copied to delivered
  // are erased. A second clock reading could erase one that was never copied.
  for (const Notification& n : scheduled)
    if (due(n)) delivered.push_back(n);
  std::erase_if(scheduled, due);
  Store();
}

void NotificationService::Frame(float /*gameSeconds*/, float /*realSeconds*/) { DeliverDue(); }

void NotificationService::Initialize(const NotificationChannel& channel) {
  // Not stored in the file, so each run must initialize before it schedules, even when the
  // channels were loaded.
  initialized = true;
  // A channel with a known id is replaced in place, so initializing again updates its name and
  // description without a duplicate.
  const auto known = std::find_if(channels.begin(), channels.end(),
                                  [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (known != channels.end())
    *known = channel;
  else
    channels.push_back(channel);
  Store();
}

void NotificationService::SetOpenedFromNotification(std::string_view idText) {
  std::int32_t id = 0;
  // from_chars stops at the first character that does not fit, so stop must be the end: "12" is
  // accepted, "12x" and " 12" are not. A number beyond 32 bits comes back as an error.
  const auto [stop, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  if (idText.empty() || error != std::errc() || stop != idText.data() + idText.size()) {
    engine::Log::Error("notifications: \"" + std::string(idText) +
                       "\" is not a notification id (a whole number); the launch does not count as opened from one");
    return;
  }
  const auto same = [id](const Notification& n) { return n.id == id; };
  for (auto* list : {&delivered, &scheduled}) {
    const auto found = std::find_if(list->begin(), list->end(), same);
    if (found == list->end()) continue;
    responded = *found;
    list->erase(found);  // a tapped notification leaves the device
    Store();
    return;
  }
  engine::Log::Warning("notifications: no notification " + std::to_string(id) +
                       " is known; the launch still counts as opened from it");
  Notification unknown;
  unknown.id = id;
  responded = unknown;
}

PermissionRequest NotificationService::RequestPermission() {
  PermissionRequest request;
  if (permissionAnswer == PermissionStatus::Pending) return request;  // the player never answers
  const PermissionStatus answer = permissionAnswer;
  // The callback answers the caller through the request's status and also sets permission, which
  // Schedule checks; until it runs, Schedule goes by the earlier value. The answer was copied, so
  // a later change to permissionAnswer does not reach this request.
  SdkScheduler::Of(eng).After(permissionSeconds, [this, status = request.status, answer] {
    *status = answer;
    permission = answer;
  });
  return request;
}

std::optional<std::int32_t> NotificationService::Schedule(std::string_view channelId, std::string title,
                                                          std::string text, Clock::time_point fireTime) {
  // The conditions are tried in order and the first that fails is the one logged. A refusal uses
  // up no id.
  std::string refusal;
  if (!initialized)
    refusal = "the service is not initialised";
  else if (std::none_of(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.id == channelId; }))
    refusal = "the channel \"" + std::string(channelId) + "\" is not registered";
  else if (permission != PermissionStatus::Granted)
    refusal = "permission to post notifications is " + std::string(PermissionStatusName(permission));
  if (!refusal.empty()) {
    engine::Log::Error("notifications: \"" + title + "\" is not scheduled: " + refusal);
    return std::nullopt;
  }
  Notification n;
  n.id = nextId;
  nextId = NextAfter(nextId);
  n.channelId = std::string(channelId);
  n.title = std::move(title);
  n.text = std::move(text);
  // Cut to whole seconds because the file stores nothing finer, so the time is the same after a
  // reload: 10.9 s becomes 10 s.
  n.fireTime = std::chrono::time_point_cast<std::chrono::seconds>(fireTime);
  const std::int32_t id = n.id;
  scheduled.push_back(std::move(n));
  Store();
  DeliverDue();  // a time already past is shown at once
  return id;
}

// Leaves delivered notifications and nextId alone; with nothing scheduled, the file is not
// rewritten.
void NotificationService::CancelAllScheduled() {
  if (scheduled.empty()) return;
  scheduled.clear();
  Store();
}

void NotificationService::CancelAllDelivered() {
  if (delivered.empty()) return;
  delivered.clear();
  Store();
}

// Moves a time by calendar days rather than by hours: 09:00 plus one day is 09:00 tomorrow, even
// when a clock change makes that 23 or 25 hours.
NotificationService::Clock::time_point NotificationService::AddLocalDays(Clock::time_point time, int days) {
  const auto whole = std::chrono::time_point_cast<std::chrono::seconds>(time);
  const auto fraction = time - whole;
  const std::time_t seconds = Clock::to_time_t(whole);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  // The day may run past the month's end, since mktime normalises it: 31 January plus 1 is day 32
  // and becomes 1 February.
  parts.tm_mday += days;
  parts.tm_isdst = -1;  // let the calendar decide whether the new day is in summer time
  const std::time_t moved = std::mktime(&parts);
  // mktime signals failure with -1; the fallback then counts days of exactly 24 hours from the
  // full time, fraction included.
  if (moved == static_cast<std::time_t>(-1)) return time + std::chrono::days(days);
  return Clock::from_time_t(moved) + fraction;
}

}  // namespace sdk
