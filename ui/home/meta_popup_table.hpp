#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

/// The home screen's buttons that open a popup of the meta-game.
enum class MetaButton { Daily, Idle, Spin, Skins, Shop, Upgrades, Ranking, Event, Settings, Name };
inline constexpr std::size_t META_BUTTON_COUNT = 10;

/// What each meta-game button opens. The popups are plugged in where the scene is built
/// (`Plug`); a button whose popup is not plugged opens nothing and logs why.
class MetaPopupTable {
 public:
  using Opener = std::function<void()>;

  /// `opener` runs when `button` is pressed (after the click sound). Replaces any earlier one.
  void Plug(MetaButton button, Opener opener) { openers[Index(button)] = std::move(opener); }
  bool IsPlugged(MetaButton button) const { return static_cast<bool>(openers[Index(button)]); }
  /// Opens the button's popup; without one, logs "<name> opens nothing: no popup is plugged
  /// in for it yet" and answers false.
  bool Open(MetaButton button) const;
  static std::string_view NameOf(MetaButton button);

 private:
  static std::size_t Index(MetaButton button) { return static_cast<std::size_t>(button); }
  std::array<Opener, META_BUTTON_COUNT> openers;
};
