/*
 * Turns a build setting into an end instant and shows the time left until it as a label that ticks
 * once a second. Opening the popup reads the clock a single time; the routine then counts down
 * from that span on its own. A setting that is missing or malformed ends up as zero time left, so
 * the countdown never starts.
 */
#include "ui/meta/event_notification_popup.hpp"

#include "engine/core/build_settings.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "framework/local_clock.hpp"
#include "ui/meta/meta_links.hpp"

#include <chrono>
#include <cstdio>
#include <exception>

namespace {

// "yyyy-MM-dd HH:mm:ss" exactly; none otherwise.
std::optional<Quilnar::DateTime> ParseLocal(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // The length alone would admit "2025-1-2 3:4:5 junk", also 19 characters; there the tail
  // character converts too, giving 7 instead of 6.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
    return std::nullopt;
  try {
    return Quilnar::DateTime(year, month, day, hour, minute, second);
  } catch (const std::out_of_range&) {
    // Six numbers can fit the pattern and still form no date, so the constructor's range error
    // becomes none.
    return std::nullopt;
  }
}

}  // namespace

std::optional<Quilnar::DateTime> EventNotificationPopup::EndTime() {
  try {
    const std::string text = engine::Engine::Current().GetBuildSettings().String(END_SETTING);
    if (auto end = ParseLocal(text)) return end;
    engine::Log::Error("build settings: \"" + std::string(END_SETTING) + "\" is \"" + text +
                       "\", not a date \"yyyy-MM-dd HH:mm:ss\"; the event counts as over");
  } catch (const std::exception& error) {
    engine::Log::Exception(error, "EventNotificationPopup end time; the event counts as over");
  }
  return std::nullopt;
}

Quilnar::TickSpan EventNotificationPopup::GetTimeLeft() {
  const auto end = EndTime();
  const Quilnar::DateTime now = Quilnar::LocalClock::Now();
  if (!end || now >= *end) return Quilnar::TickSpan{0};
  return *end - now;
}

std::string EventNotificationPopup::TimeLeftText(Quilnar::TickSpan left) {
  using namespace std::chrono;
  // Whole seconds, fraction dropped: 183845 gives 2 days, 51 % 24 = 3 hours, 3064 % 60 = 4 minutes
  // and 5 seconds.
  const auto total = duration_cast<seconds>(left).count();
  return std::to_string(total / 86400) + "d" + std::to_string(total / 3600 % 24) + ":" +
         std::to_string(total / 60 % 60) + ":" + std::to_string(total % 60);
}

void EventNotificationPopup::Show() {
  ScalePopup::Show();
  StartRoutine(StartCountdown());
}

engine::Routine EventNotificationPopup::StartCountdown() {
  Quilnar::TickSpan left = GetTimeLeft();
  // Past the end the label keeps its designed text.
  while (left > Quilnar::TickSpan{0}) {
    if (engine::Text* label = timeLeftText.Get()) label->SetText(TimeLeftText(left));
    co_await engine::WaitRealSeconds{1.0};
    // From 2.5 seconds the label shows 2, 1 and 0 seconds, then the loop ends at -0.5.
    left -= std::chrono::seconds(1);
  }
}

void EventNotificationPopup::GoButtonClick() {
  MetaLinks::Call(&MetaLinks::OpenSelectMode);
  Close(true);
}
