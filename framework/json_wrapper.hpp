#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quilnar {

/// A JSON text that cannot be read into a record: bad syntax, not an object, or a
/// field of the wrong type. The message names the field ("ownedSkin[2]").
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One saved field of a record: its JSON key and the member that holds it.
/// A record lists its fields, in declaration order, from a static function:
///
///   static constexpr auto Fields() {
///     return std::tuple{Quilnar::Field{"name", &UserData::name}, Quilnar::Field{"coin", &UserData::coin}};
///   }
///
/// The order of that list is the order of the keys in the saved JSON.
template <class R, class T>
struct Field {
  std::string_view name;
  T R::*member;
};
template <class R, class T>
Field(std::string_view, T R::*) -> Field<R, T>;

/// A type whose fields are listed by a static `Fields()` (records and nested values).
template <class T>
concept Described = requires { T::Fields(); };

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

using Out = nlohmann::ordered_json;
using In = nlohmann::json;

[[noreturn]] inline void Fail(const std::string& path, std::string_view expected, const In& got) {
  throw JsonError("field \"" + path + "\": expected " + std::string(expected) + ", got " + got.type_name() +
                  (got.is_primitive() ? " " + got.dump() : std::string()));
}

// A float is written as its shortest decimal form ("0.1", not "0.10000000149011612").
inline double ShortestDouble(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

template <class T>
Out Write(const T& value);

template <Described T>
Out WriteFields(const T& object) {
  Out out = Out::object();
  std::apply([&](const auto&... field) { ((out[std::string(field.name)] = Write(object.*(field.member))), ...); },
             T::Fields());
  return out;
}

template <class T>
Out Write(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return ShortestDouble(value);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (IsOptional<T>::value) {
    return value ? Write(*value) : Out(nullptr);
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    Out out = Out::array();
    for (const auto& item : value) out.push_back(Write<typename T::value_type>(item));
    return out;
  } else if constexpr (IsStringMap<T>::value) {
    Out out = Out::object();
    for (const auto& [key, item] : value) out[key] = Write(item);
    return out;
  } else {
    static_assert(Described<T>, "a saved field must be a number, flag, text, list, optional, map or described type");
    return WriteFields(value);
  }
}

template <class T>
void Read(const In& json, T& value, const std::string& path);

template <Described T>
void ReadFields(const In& json, T& object, const std::string& path) {
  if (!json.is_object()) Fail(path.empty() ? "(record)" : path, "an object", json);
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const auto it = json.find(std::string(field.name));
              if (it == json.end()) return;  // missing keys keep their current value
              Read(*it, object.*(field.member), path.empty() ? std::string(field.name) : path + "." + std::string(field.name));
            }(),
            ...);
      },
      T::Fields());
}

template <class T>
void ReadInteger(const In& json, T& value, const std::string& path) {
  std::int64_t n = 0;
  if (json.is_number_unsigned()) {
    const auto u = json.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) Fail(path, "a whole number in range", json);
    value = static_cast<T>(u);
    return;
  } else if (json.is_number_integer()) {
    n = json.get<std::int64_t>();
  } else if (json.is_number_float()) {
    // A whole number written with a fraction part ("3.0") is accepted; 3.5 is not.
    constexpr double TWO_TO_63 = 9223372036854775808.0;
    const double d = json.get<double>();
    if (!(d > -TWO_TO_63 && d < TWO_TO_63) || d != std::trunc(d)) Fail(path, "a whole number in range", json);
    n = static_cast<std::int64_t>(d);
  } else {
    Fail(path, "a whole number", json);
  }
  if constexpr (std::is_unsigned_v<T>) {
    if (n < 0 || static_cast<std::uint64_t>(n) > std::numeric_limits<T>::max()) Fail(path, "a whole number in range", json);
  } else {
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) Fail(path, "a whole number in range", json);
  }
  value = static_cast<T>(n);
}

template <class T>
void Read(const In& json, T& value, const std::string& path) {
  if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      value.reset();
    } else {
      typename T::value_type item = value.value_or(typename T::value_type{});
      Read(json, item, path);
      value = std::move(item);
    }
    return;
  } else {
    if (json.is_null()) {  // a null is the type's default, as a fresh record has it
      value = T{};
      return;
    }
    if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) Fail(path, "true or false", json);
      value = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      ReadInteger(json, raw, path);
      value = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
      ReadInteger(json, value, path);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!json.is_number()) Fail(path, "a number", json);
      const double d = json.get<double>();
      // Narrowing a double beyond the float range is undefined, not infinity.
      if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) Fail(path, "a number in range", json);
      value = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!json.is_string()) Fail(path, "a text", json);
      value = json.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) Fail(path, "a list", json);
      T items;
      items.reserve(json.size());
      for (std::size_t i = 0; i < json.size(); ++i) {
        typename T::value_type item{};
        Read(json[i], item, path + "[" + std::to_string(i) + "]");
        items.push_back(std::move(item));
      }
      value = std::move(items);
    } else if constexpr (IsArray<T>::value) {
      if (!json.is_array() || json.size() != value.size())
        Fail(path, "a list of " + std::to_string(value.size()) + " items", json);
      for (std::size_t i = 0; i < value.size(); ++i) Read(json[i], value[i], path + "[" + std::to_string(i) + "]");
    } else if constexpr (IsStringMap<T>::value) {
      if (!json.is_object()) Fail(path, "an object", json);
      T items;
      for (const auto& [key, item] : json.items()) Read(item, items[key], path + "." + key);
      value = std::move(items);
    } else {
      ReadFields(json, value, path);
    }
  }
}

}  // namespace json_detail

/// Reads and writes records as JSON objects whose keys are the field names, in the
/// order the record lists them. Reading sets only the fields present in the text;
/// unknown keys are ignored and missing ones keep their values.
class JsonWrapper {
 public:
  /// The record as one JSON object: compact, or indented by four spaces when `prettyPrint`.
  /// Texts that are not valid UTF-8 are written with replacement characters (a save never fails on them).
  template <Described T>
  static std::string ToJson(const T& object, bool prettyPrint = false) {
    const auto json = json_detail::WriteFields(object);
    return json.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }

  /// Overwrites the fields of `objectToOverwrite` named in `json`. Trailing NUL bytes (the
  /// cipher's zero padding) are ignored. Throws `JsonError` on bad syntax, a text that is
  /// not an object, or a field of the wrong type; the object is then left unchanged.
  template <Described T>
  static void FromJsonOverwrite(std::string_view json, T& objectToOverwrite) {
    while (!json.empty() && json.back() == '\0') json.remove_suffix(1);
    nlohmann::json parsed;
    try {
      parsed = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
      throw JsonError(std::string("the JSON text is not valid: ") + e.what());
    }
    T updated = objectToOverwrite;
    json_detail::ReadFields(parsed, updated, "");
    objectToOverwrite = std::move(updated);
  }
};

}  // namespace Quilnar
