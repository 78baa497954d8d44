#pragma once

#include <charconv>
#include <concepts>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quilnar {

/// Coloured lines in the engine log: the message is wrapped in the mark-up
/// "<color=" + color + ">" ... "</color>" that the console and the on-screen log
/// show in colour. Colours are "#RRGGBB" texts. Any thread (the engine log is).
class LogUtils {
 public:
  static constexpr std::string_view defaultColor = "#03A9F4";

  /// Information level.
  static void Log(std::string_view msg, std::string_view color = defaultColor);
  static void LogWarning(std::string_view msg, std::string_view color = defaultColor);
  static void LogError(std::string_view msg, std::string_view color = defaultColor);

  /// "<color=" + color + ">" + text + "</color>".
  static std::string GetTextWithColor(std::string_view text, std::string_view color);

  /// The items' text forms joined by ", " (numbers in their shortest exact form).
  template <std::ranges::input_range R>
  static std::string GetString(const R& items) {
    std::string out;
    bool first = true;
    for (const auto& item : items) {
      if (!first) out += ", ";
      first = false;
      out += ToText(item);
    }
    return out;
  }
  /// As above; "null" when there is no sequence.
  template <std::ranges::input_range R>
  static std::string GetString(const R* items) {
    return items ? GetString(*items) : std::string("null");
  }

 private:
  template <class V>
  static std::string ToText(const V& value) {
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, bool>) {
      return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, char>) {
      char text[64];
      const auto result = std::to_chars(text, text + sizeof text, value);
      return std::string(text, result.ptr);
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
};

}  // namespace Quilnar
