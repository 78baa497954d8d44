/*
 * Implements number texts, normal draws, angle and byte helpers, and two web look-ups. The compact
 * number texts pick a unit by size, and the dotted form rounds on decimal digits instead of on the
 * binary value. The look-ups are routines that wait for a request, then hand its response to a
 * reader that logs failures. Their outcome goes into the static result fields of Utils, so a
 * caller reads those once the routine has ended.
 */
#include "framework/utils.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "engine/core/http_client.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace Quilnar {
namespace {

// Largest unit first, because NumberToKMB takes the first entry that fits.
constexpr std::array<std::pair<std::int64_t, const char*>, 4> KMB_UNITS{
    {{1'000'000'000'000, "T"}, {1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}}};
constexpr std::array<const char*, 10> DOT_SUFFIXES{"", "K", "M", "B", "T", "AA", "BB", "CC", "DD", "EE"};

// `value` (>= 0, below 10^15) with at most two decimals, trailing zeros dropped. Like
// the usual "0.##" number format: first rounded to 15 significant digits, then to two
// decimals with halves rounded up, so 1.005 gives "1.01" and 1.234 gives "1.23".
std::string UpToTwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.14e", value);  // d.dddddddddddddde±XX
  std::string digits(1, text[0]);
  digits.append(text + 2, 14);
  // In the "%.14e" text, index 0 is the leading digit, 1 the point, 2 to 15 the decimals and 16
  // the 'e', so the signed exponent starts at 17.
  const int exponent = std::atoi(text + 17);
  // value = digits × 10^(exponent − 14); hundredths = digits × 10^(exponent − 12).
  const int shift = exponent - 12;
  std::uint64_t hundredths = 0;
  if (shift >= 0) {
    // Values below 10^15 have an exponent of at most 14, so at most two zeros are appended and the
    // 17 digits fit in 64 bits.
    hundredths = std::stoull(digits);
    for (int i = 0; i < shift; ++i) hundredths *= 10;
  } else if (-shift <= 15) {
    // For 1.005 the digits are 100500000000000 and shift is -12, so 3 digits are kept: 100, and
    // the next digit, 5, raises it to 101. At shift -15 nothing is kept and the first digit alone
    // decides, so 0.005 gives 1 hundredth. Smaller exponents leave 0.
    const std::size_t kept = digits.size() - static_cast<std::size_t>(-shift);
    hundredths = kept ? std::stoull(digits.substr(0, kept)) : 0;
    if (digits[kept] >= '5') ++hundredths;
  }
  std::string out = std::to_string(hundredths / 100);
  const auto fraction = static_cast<unsigned>(hundredths % 100);
  if (fraction != 0) {
    out += '.';
    // The tens digit is written even when it is 0, so 105 hundredths read "1.05" and not "1.5".
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
  }
  return out;
}

std::string SettingOrGiven(std::string given, std::string_view key) {
  if (!given.empty()) return given;
  return engine::Engine::Current().GetBuildSettings().String(key);
}

// On the main thread, once the GET has answered: its "date" header, UTC to local time.
DateTime ReadInternetTime(const std::string& url, const engine::HttpResponse& response) {
  // A failed request, a missing header and an unreadable date all leave through the one catch, so
  // the caller gets MinValue instead of an exception.
  try {
    if (!response.ok) throw std::runtime_error(response.error);
    const std::string date = response.Header("date");
    if (date.empty()) throw std::runtime_error("GET " + url + ": the answer has no date header");
    return DateTime::ParseHttpDate(date).ToLocalTime();
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "GetTimeFromInternet");
    return DateTime::MinValue();
  }
}

void ReadLocationAnswer(const std::string& url, const engine::HttpResponse& response) {
  if (!response.ok) {
    engine::Log::Error(response.error);
    return;
  }
  engine::Log::Info(response.body);
  IpAndLocationData data;
  try {
    data = nlohmann::json::parse(response.body).get<IpAndLocationData>();
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "GetIpAndLocation: the answer of " + url + " is not the expected JSON");
    return;
  }
  // The stored result is replaced only here, so a failed look-up leaves the previous answer in
  // place.
  if (data.status == "success") {
    data.ip = data.query;
    Utils::ipAndLocationResult = std::move(data);
  } else {
    engine::Log::Error("GetLocation error" + response.body);
  }
}

// The handles are taken by value so that they live in the routine's frame across its suspensions.
engine::Routine AwaitAll(std::vector<engine::RoutineHandle> handles) {
  for (const engine::RoutineHandle& handle : handles) co_await handle;
}

}  // namespace

double Utils::RandomGaussian(double min, double max, double stdDev, engine::Random* rand) {
  engine::Random& source = Source(rand);
  const double u1 = source.NextDouble();
  const double u2 = source.NextDouble();
  // Box-Muller transform: two uniform draws make one standard normal value. Taking 1 - u1 turns a
  // draw of 0 into log(1) instead of log(0).
  const double z = std::sqrt(-2.0 * std::log(1.0 - u1)) * std::sin(2.0 * glm::pi<double>() * (1.0 - u2));
  const double value = min + (max - min) / 2.0 + z * stdDev;
  // Must come before std::clamp, whose behaviour is undefined when the lower bound is above the
  // upper one.
  if (min > max)
    throw std::invalid_argument("Utils::RandomGaussian: min " + std::to_string(min) + " is above max " +
                                std::to_string(max));
  return std::clamp(value, min, max);
}

int Utils::RandomGaussian(int minInclusive, int maxExclusive, double stdDev, engine::Random* rand) {
  const double draw =
      RandomGaussian(static_cast<double>(minInclusive), static_cast<double>(maxExclusive), stdDev, rand);
  // The draw can be clamped to exactly maxExclusive: for 0 to 10, a draw of 10.0 floors to 10 and
  // is brought down to 9.
  return std::min(static_cast<int>(std::floor(draw)), maxExclusive - 1);
}

void Utils::DestroyAllChildren(engine::Transform& transform) {
  engine::Scene& scene = transform.Object().GetScene();
  // Destruction waits for the end of the frame, so the child list is not changed while this loop
  // walks it.
  for (engine::Transform* child : transform.Children()) scene.Destroy(child->Object());
}

engine::Routine Utils::WaitAll(engine::Component& owner, std::vector<engine::Routine> routines) {
  std::vector<engine::RoutineHandle> handles;
  handles.reserve(routines.size());
  // WaitAll is a plain function, not a coroutine, so the routines are started during the call
  // itself, before the returned routine is awaited.
  for (engine::Routine& routine : routines) handles.push_back(owner.StartRoutine(std::move(routine)));
  return AwaitAll(std::move(handles));
}

glm::vec2 Utils::RotateVector2(glm::vec2 v, float degrees) {
  const float a = glm::radians(degrees);
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Utils::Clamp0360(float angle) {
  // 370 gives 370 - 2 × 360 = -350, then 10 after the correction below; 360 gives 0, and -90 gives
  // 270.
  float result = angle - std::ceil(angle / 360.0f) * 360.0f;
  if (result < 0.0f) result += 360.0f;
  return result;
}

std::string Utils::NumberToKMB(std::int64_t number) {
  // The magnitude as unsigned, so the most negative number has one too.
  const std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  // The test uses the magnitude but the division keeps the sign: 9999 stays whole, 12345 becomes
  // "12K" and -25999 becomes "-25K".
  for (const auto& [unit, suffix] : KMB_UNITS)
    if (magnitude >= static_cast<std::uint64_t>(unit) * 10) return std::to_string(number / unit) + suffix;
  return std::to_string(number);
}

std::string Utils::NumberToKMBWithDot(float n) {
  // Written as a negated comparison so that NaN, which fails every ordering test, also ends here.
  if (!(n > 0.0f)) return "0";
  if (std::isinf(n)) return std::string("\u221E") + DOT_SUFFIXES.back();
  const float magnitude = static_cast<float>(std::log10(static_cast<double>(n)));
  // 1500 has a floored logarithm of 3, so group 1 and "1.5K". The clamp keeps fractions in group 0
  // and everything from 10^27 up in the last group.
  const int group =
      std::clamp(static_cast<int>(std::floor(magnitude)) / 3, 0, static_cast<int>(DOT_SUFFIXES.size()) - 1);
  return UpToTwoDecimals(static_cast<double>(n) / std::pow(10.0, 3 * group)) +
         DOT_SUFFIXES[static_cast<std::size_t>(group)];
}

std::array<std::uint8_t, 4> Utils::GetBytes(std::int32_t i) {
  const auto u = static_cast<std::uint32_t>(i);
  return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u)};
}

std::int32_t Utils::GetInt(std::span<std::uint8_t> bytes) {
  if (bytes.size() < 4)
    throw std::invalid_argument("Utils::GetInt: needs 4 bytes, got " + std::to_string(bytes.size()));
  // The caller's buffer stays reversed: {1, 2, 3, 4} decodes to 0x01020304, but a second call on
  // the same buffer gives 0x04030201.
  std::reverse(bytes.begin(), bytes.end());
  const std::uint32_t u = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                          static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return static_cast<std::int32_t>(u);
}

engine::Routine Utils::GetTimeFromInternet(std::string url) {
  // Cleared first, so a time from an earlier look-up is not taken for this one's result.
  internetTimeResult = DateTime::MinValue();
  try {
    url = SettingOrGiven(std::move(url), TIME_URL_KEY);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "GetTimeFromInternet");
    co_return;
  }
  // Owned by the routine's frame: stopping the routine drops the request at once and
  // its worker's late answer with it.
  const auto request = std::make_unique<engine::HttpRequest>(url);
  const auto finished = [&request] { return request->IsDone(); };
  // The response is read only after IsDone has turned true.
  co_await engine::UntilTrue{finished};
  internetTimeResult = ReadInternetTime(url, request->Response());
}

engine::Routine Utils::GetIpAndLocation(std::string baseUrl) {
  try {
    baseUrl = SettingOrGiven(std::move(baseUrl), IP_LOCATION_URL_KEY);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "GetIpAndLocation");
    co_return;
  }
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
  // LOCATION_QUERY begins with a slash, so trailing ones are stripped from the base to avoid a
  // double slash.
  const std::string url = baseUrl + std::string(LOCATION_QUERY);
  // Owned by the routine's frame: released when it ends or is stopped.
  const auto request = std::make_unique<engine::HttpRequest>(url);
  const auto finished = [&request] { return request->IsDone(); };
  co_await engine::UntilTrue{finished};
  ReadLocationAnswer(url, request->Response());
}

}  // namespace Quilnar
