#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "framework/date_time.hpp"
#include "ui/framework/scale_popup.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

/// The event notice: counts down to the end of the event, a fixed local instant set
/// per build ("event.endLocal", "yyyy-MM-dd HH:mm:ss"), and leads to the mode selection.
/// Opened with `PopupManager::Show<EventNotificationPopup>()`.
class EventNotificationPopup : public ScalePopup {
 public:
  static constexpr std::string_view END_SETTING = "event.endLocal";

  engine::Ref<engine::Text> timeLeftText;

  /// The event's end on the local clock; none (logged) when the build setting is missing or not a date.
  static std::optional<Quilnar::DateTime> EndTime();
  /// The end minus now while the event runs, else zero.
  static Quilnar::TickSpan GetTimeLeft();
  /// "{days}d{hours}:{minutes}:{seconds}", each without leading zeros: "2d3:4:5".
  static std::string TimeLeftText(Quilnar::TickSpan left);

  void Show() override;
  /// Button action: opens the mode selection and closes the notice.
  void GoButtonClick();

 private:
  engine::Routine StartCountdown();
};
