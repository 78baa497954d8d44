/*
 * Turns colour text into float channels and back. ParseColor sends text starting with '#' to
 * ParseHex and looks anything else up in a fixed name table, whose packed values FromRgba unpacks.
 * ColorToHex goes the other way, in a form ParseColor reads back.
 */
#include "engine/render/color.hpp"

#include "engine/core/text.hpp"
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

// The value is packed with red in the top byte and opacity in the lowest.
struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

// The usual names a designer types into a label's mark-up.
constexpr std::array<NamedColor, 23> NAMED_COLORS{{
    {"aqua", 0x00FFFFFF},     {"black", 0x000000FF},    {"blue", 0x0000FFFF},      {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},     {"darkblue", 0x0000A0FF}, {"fuchsia", 0xFF00FFFF},   {"green", 0x008000FF},
    {"gray", 0x808080FF},     {"grey", 0x808080FF},     {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF},  {"maroon", 0x800000FF},   {"navy", 0x000080FF},      {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},   {"purple", 0x800080FF},   {"red", 0xFF0000FF},       {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},     {"white", 0xFFFFFFFF},    {"yellow", 0xFFFF00FF},
}};

// Gives -1 for anything but a hex digit, which ParseHex takes as a reason to reject the whole
// text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// For example 0xFFA500FF gives red 1, green 165/255 (about 0.647), blue 0 and opacity 1.
Color FromRgba(std::uint32_t rgba) {
  return Color(static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
               static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f);
}

std::optional<Color> ParseHex(std::string_view digits) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  std::array<int, 8> d{};
  for (std::size_t i = 0; i < n; ++i) {
    d[i] = HexDigit(digits[i]);
    if (d[i] < 0) return std::nullopt;
  }
  // Opacity starts at 1 because the 3 and 6 digit forms leave it out.
  std::array<float, 4> channel{0.0f, 0.0f, 0.0f, 1.0f};
  const bool shortForm = n <= 4;
  // One digit per channel in the short form, two in the long: "F80" fills three channels,
  // "FF8800CC" four.
  const std::size_t channels = shortForm ? n : n / 2;
  for (std::size_t c = 0; c < channels; ++c) {
    // "#F80" means "#FF8800": a short digit stands for itself twice.
    const int value = shortForm ? d[c] * 17 : d[2 * c] * 16 + d[2 * c + 1];
    channel[c] = static_cast<float>(value) / 255.0f;
  }
  return Color(channel[0], channel[1], channel[2], channel[3]);
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  // Must come before front(), which is undefined on an empty view.
  if (text.empty()) return std::nullopt;
  // A lone "#" leaves no digits and is refused by the length check.
  if (text.front() == '#') return ParseHex(text.substr(1));
  for (const NamedColor& named : NAMED_COLORS)
    if (EqualsIgnoreCase(named.name, text)) return FromRgba(named.rgba);
  return std::nullopt;
}

std::string ColorToHex(const Color& color) {
  // Clamping first holds the result to 0..255, so each channel prints as exactly two digits; 0.5
  // becomes 127.5, rounds to 128 and prints as "80".
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Room for '#', eight digits and the terminating zero.
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                byte(color.a));
  return buffer;
}

}  // namespace engine
