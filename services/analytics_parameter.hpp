#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

/// One parameter of an analytics event: a name with a text, a signed 64-bit integer or a
/// real value. Integers of any width become 64-bit integers and floats become doubles;
/// a bool has no form of its own (events carry bools as the texts "True" / "False", see
/// `AnalyticsManager::TextBool`), so passing one does not compile.
struct AnalyticsParameter {
  using Value = std::variant<std::string, std::int64_t, double>;

  AnalyticsParameter(std::string parameterName, std::string text)
      : name(std::move(parameterName)), value(std::move(text)) {}
  AnalyticsParameter(std::string parameterName, const char* text) : name(std::move(parameterName)), value(std::string(text)) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  AnalyticsParameter(std::string parameterName, I number)
      : name(std::move(parameterName)), value(static_cast<std::int64_t>(number)) {}
  template <std::floating_point F>
  AnalyticsParameter(std::string parameterName, F number)
      : name(std::move(parameterName)), value(static_cast<double>(number)) {}
  AnalyticsParameter(std::string, bool) = delete;

  std::string name;
  Value value;
};

/// A parameter of an event logged mid-match (`AnalyticsManager::LogKnownEvent`): the same
/// name and the same three value forms as `AnalyticsParameter`, held as views for the call.
struct AnalyticsField {
  using Value = std::variant<std::string_view, std::int64_t, double>;

  AnalyticsField(std::string_view fieldName, std::string_view text) : name(fieldName), value(text) {}
  AnalyticsField(std::string_view fieldName, const char* text) : name(fieldName), value(std::string_view(text)) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  AnalyticsField(std::string_view fieldName, I number) : name(fieldName), value(static_cast<std::int64_t>(number)) {}
  template <std::floating_point F>
  AnalyticsField(std::string_view fieldName, F number) : name(fieldName), value(static_cast<double>(number)) {}
  AnalyticsField(std::string_view, bool) = delete;

  std::string_view name;
  Value value;
};
