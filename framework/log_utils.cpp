/*
 * Wraps a message in colour mark-up and passes it to the engine log at the level of the method
 * called.
 */
#include "framework/log_utils.hpp"

#include "engine/core/log.hpp"

namespace Quilnar {

std::string LogUtils::GetTextWithColor(std::string_view text, std::string_view color) {
  std::string out;
  // The 16 covers the fixed parts: 7 for "<color=", 1 for ">" and 8 for "</color>", so the appends
  // need no second allocation.
  out.reserve(text.size() + color.size() + 16);
  out.append("<color=").append(color).append(">").append(text).append("</color>");
  return out;
}

void LogUtils::Log(std::string_view msg, std::string_view color) { engine::Log::Info(GetTextWithColor(msg, color)); }

void LogUtils::LogWarning(std::string_view msg, std::string_view color) {
  engine::Log::Warning(GetTextWithColor(msg, color));
}

void LogUtils::LogError(std::string_view msg, std::string_view color) {
  engine::Log::Error(GetTextWithColor(msg, color));
}

}  // namespace Quilnar
