#pragma once

#include "engine/core/handle.hpp"
#include "ui/framework/scale_popup.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class TextInput;
}

/// Where the player types the display name shown on the home screen and in matches.
/// Opened with `PopupManager::Show<ChangeNamePopup>()`.
class ChangeNamePopup : public ScalePopup {
 public:
  static constexpr std::size_t MIN_LENGTH = 3;
  static constexpr std::size_t MAX_LENGTH = 18;

  engine::Ref<engine::TextInput> nameInput;

  /// The name as it is stored: outer white space removed, each run of white space one
  /// space, at most `MAX_LENGTH` characters (not bytes). None when the trimmed text has
  /// fewer than `MIN_LENGTH` characters.
  static std::optional<std::string> CleanName(std::string_view typed);

  void Show() override;
  /// Button action: stores a clean name, saves, refreshes the home screen's name and
  /// closes; a name too short leaves the popup open and changes nothing.
  void OnConfirmClick();
};
