#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "framework/date_time.hpp"
#include "framework/enum_values.hpp"
#include "framework/ip_and_location_data.hpp"

namespace Quilnar {

/// Small shared helpers: plane geometry, random draws, list helpers, short number
/// texts, byte packing and the two optional web look-ups. Main thread only, except
/// where a call says otherwise.
class Utils {
 public:
  /// Build setting with the page whose "date" header gives the network time.
  static constexpr std::string_view TIME_URL_KEY = "web.timeUrl";
  /// Build setting with the base address of the coarse IP-location service.
  static constexpr std::string_view IP_LOCATION_URL_KEY = "web.ipLocationUrl";
  /// Path and query of the IP-location look-up, appended to the base address.
  static constexpr std::string_view LOCATION_QUERY =
      "/json?fields=query,status,countryCode,regionName,city,timezone,offset,currency&lang=en";

  /// Local time of the latest network-time look-up; `DateTime::MinValue()` while one
  /// runs and after one failed.
  static inline DateTime internetTimeResult;
  /// The latest successful IP-location answer; empty until one succeeds.
  static inline std::optional<IpAndLocationData> ipAndLocationResult;

  /// True when `point` lies strictly beyond any edge of the rectangle.
  static bool Outside(glm::vec2 point, glm::vec2 bottomLeft, glm::vec2 topRight) {
    return point.x < bottomLeft.x || point.x > topRight.x || point.y < bottomLeft.y || point.y > topRight.y;
  }

  /// True for no list (nullptr) or an empty one.
  template <std::ranges::sized_range L>
  static bool IsNullOrEmpty(const L* list) {
    return !list || std::ranges::empty(*list);
  }

  /// An element at a uniformly drawn index (from `rand`, else the engine's random
  /// source). Throws std::out_of_range for an empty list.
  template <std::ranges::random_access_range L>
  static decltype(auto) GetRandom(L& list, engine::Random* rand = nullptr) {
    const auto count = std::ranges::size(list);
    if (count == 0) throw std::out_of_range("Utils::GetRandom: the list is empty");
    return std::ranges::begin(list)[Source(rand).Range(0, static_cast<int>(count))];
  }
  /// A uniformly drawn value of the enumeration (listed in `EnumValues<E>`).
  template <ListedEnum E>
  static E GetRandom(engine::Random* rand = nullptr) {
    const auto& values = EnumValues<E>::values;
    return values[static_cast<std::size_t>(Source(rand).Range(0, static_cast<int>(values.size())))];
  }

  /// A normal draw centred on the middle of [min, max] with `stdDev`, limited to
  /// [min, max]. Draws from `rand`, else the engine's random source. Throws
  /// std::invalid_argument when min > max.
  static double RandomGaussian(double min, double max, double stdDev = 2.0, engine::Random* rand = nullptr);
  /// The floor of the draw above over [minInclusive, maxExclusive], never more than
  /// maxExclusive − 1.
  static int RandomGaussian(int minInclusive, int maxExclusive, double stdDev = 1.0, engine::Random* rand = nullptr);

  /// Destroys (at the end of the frame) every child object of `transform`.
  static void DestroyAllChildren(engine::Transform& transform);

  /// Cuts `list` to `size`, or grows it to `size` with copies of `element`. Throws
  /// std::invalid_argument for a negative size.
  template <class T>
  static void Resize(std::vector<T>& list, int size, const T& element) {
    if (size < 0) throw std::invalid_argument("Utils::Resize: negative size " + std::to_string(size));
    list.resize(static_cast<std::size_t>(size), element);
  }

  /// Starts every routine on `owner` at once and returns a routine that ends when all
  /// of them have ended: `co_await Utils::WaitAll(*this, FadeIn(), MoveIn());`.
  static engine::Routine WaitAll(engine::Component& owner, std::vector<engine::Routine> routines);
  template <class... R>
  requires(std::same_as<R, engine::Routine>&&...) static engine::Routine
      WaitAll(engine::Component& owner, R... routines) {
    std::vector<engine::Routine> list;
    list.reserve(sizeof...(R));
    (list.push_back(std::move(routines)), ...);
    return WaitAll(owner, std::move(list));
  }

  /// `v` turned counter-clockwise by `degrees`.
  static glm::vec2 RotateVector2(glm::vec2 v, float degrees);
  /// `angle` (degrees) brought into [0, 360).
  static float Clamp0360(float angle);

  /// Short text of a count: "9999", "10K", "123M", "-25K" (units T, B, M, K from ten
  /// of the unit up, truncated toward zero).
  static std::string NumberToKMB(std::int64_t number);
  /// Short text with up to two decimals: "999", "1.23K", "1.5M", suffixes K, M, B, T,
  /// AA, BB, CC, DD, EE (10^27 and above). "0" for 0, negatives and NaN.
  static std::string NumberToKMBWithDot(float n);

  /// The 4 bytes of `i`, most significant first.
  static std::array<std::uint8_t, 4> GetBytes(std::int32_t i);
  /// Reverses `bytes` IN PLACE, then reads its first 4 bytes as a little-endian
  /// integer, so the output of `GetBytes` decodes back to its integer (a longer array
  /// gives its last 4 bytes read most significant first). Throws
  /// std::invalid_argument for fewer than 4 bytes.
  static std::int32_t GetInt(std::span<std::uint8_t> bytes);

  /// Routine: looks the network time up and leaves the local time in
  /// `internetTimeResult` (`DateTime::MinValue()` on any failure, which is logged).
  /// The GET of `url` (empty: the build setting "web.timeUrl"; https certificates are
  /// checked) runs on a worker thread (`engine::HttpRequest`); the routine waits for it
  /// frame by frame and reads the answer's "date" header on the main thread. Stopping
  /// the routine returns at once: the worker's late answer is dropped.
  static engine::Routine GetTimeFromInternet(std::string url = {});
  /// Routine: looks up the device's coarse location at `baseUrl` + `LOCATION_QUERY`
  /// (empty: the build setting "web.ipLocationUrl") and, when the answer's status is
  /// "success", stores it in `ipAndLocationResult` with `ip` = `query`. The answer is
  /// written to the information log; a failure status, a failed request and an answer
  /// that is not the expected JSON go to the error log. The GET runs on a worker
  /// thread; stopping the routine returns at once and drops the late answer.
  static engine::Routine GetIpAndLocation(std::string baseUrl = {});

 private:
  static engine::Random& Source(engine::Random* rand) { return rand ? *rand : engine::Engine::Current().GameRandom(); }
};

}  // namespace Quilnar
