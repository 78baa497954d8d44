#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// One parameter of an analytics event raised by the profile: a name with a text, a
/// signed 64-bit integer or a real value (the same three forms the analytics gateway sends).
struct ProfileEventParameter {
  using Value = std::variant<std::string, std::int64_t, double>;
  std::string name;
  Value value;
};

/// What the profile needs from the layers above it, which it may not include. The
/// layers that own these things fill them in at start-up (`UserData::Hooks()`); each
/// one left empty does nothing, so the profile works alone (tests, tools).
/// The hooks live for the run of one engine, like the live profile.
struct ProfileHooks {
  /// Sends an analytics event with its parameters in order (the analytics gateway's
  /// `LogEvent`). May throw; the profile logs the error and keeps its change.
  std::function<void(std::string_view eventName, std::vector<ProfileEventParameter> parameters)> LogEvent;
  /// The coin total changed to `coinTotal` (the coin counter animates to it, when one is shown).
  std::function<void(std::int64_t coinTotal)> CoinChanged;
  /// A skin was granted with a new tag (the home screen, when it exists, switches its
  /// new-skin badge on).
  std::function<void()> NewSkinTagged;
  /// The number of skins (`TotalSkin`) and of speed-up effects (`TotalFx`) of the cube
  /// resource table; ids run from 0 to the count - 1. While one is empty the count is
  /// unknown and ids above 0 are not checked against it (nothing owned is dropped).
  std::function<std::int32_t()> TotalSkin;
  std::function<std::int32_t()> TotalFx;
};
