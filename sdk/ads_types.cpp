/*
 * Turns ad formats, error codes and banner positions into fixed texts by using the enumerator's
 * number as an index into a table, through one shared, bounds-checked lookup.
 */
#include "sdk/ads_types.hpp"

#include <array>

namespace sdk {
namespace {

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
  // The sign is tested before the cast, since -1 would become a huge unsigned index. For the four
  // formats, both -1 and 4 give "Unknown".
  return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)]
                                                           : std::string_view("Unknown");
}

// Each table follows the enumerator values in order, so Banner, 2, finds "banner". Reordering one
// side alone would mislabel values without any error.
constexpr std::array<std::string_view, 4> FORMAT_NAMES = {"rewarded", "interstitial", "banner", "appOpen"};
constexpr std::array<std::string_view, 6> ERROR_NAMES = {"NoFill",     "NotInitialized", "InvalidAdUnitId",
                                                         "AdNotReady", "AlreadyShowing", "DisplayFailed"};
constexpr std::array<std::string_view, 9> POSITION_NAMES = {"TopLeft",    "TopCenter",    "TopRight",
                                                            "CenterLeft", "Center",       "CenterRight",
                                                            "BottomLeft", "BottomCenter", "BottomRight"};

}  // namespace

std::string_view AdFormatName(AdFormat format) { return NameAt(FORMAT_NAMES, static_cast<int>(format)); }

std::string_view AdErrorCodeName(AdErrorCode code) { return NameAt(ERROR_NAMES, static_cast<int>(code)); }

std::string_view BannerPositionName(BannerPosition position) {
  return NameAt(POSITION_NAMES, static_cast<int>(position));
}

}  // namespace sdk
