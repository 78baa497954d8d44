/*
 * Gives each key a printable name by using its enum value as an index into a fixed table.
 */
#include "engine/input/input_event.hpp"

#include <array>

namespace engine {
namespace {

// Must stay in the order of the enum. The array size follows Key::Count, so a forgotten name
// leaves an empty entry at the end instead of a compile error.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> KEY_NAMES{
    "Unknown", "Escape", "Return", "Backspace", "Delete", "Tab", "Space", "Left", "Right", "Up", "Down", "Home",
    "End",     "A",      "B",      "C",         "D",      "E",   "F",     "G",    "H",     "I",  "J",    "K",
    "L",       "M",      "N",      "O",         "P",      "Q",   "R",     "S",    "T",     "U",  "V",    "W",
    "X",       "Y",      "Z",      "0",         "1",      "2",   "3",     "4",    "5",     "6",  "7",    "8",
    "9",       "F1",     "F2",     "F3",        "F4",     "F5",  "F6",    "F7",   "F8",    "F9", "F10",  "F11",
    "F12"};

}  // namespace

std::string_view KeyName(Key key) {
  const auto index = static_cast<std::size_t>(key);
  // Key::Count and values cast from beyond it fall outside the table.
  return index < KEY_NAMES.size() ? KEY_NAMES[index] : "Unknown";
}

}  // namespace engine
