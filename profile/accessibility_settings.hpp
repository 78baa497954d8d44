#pragma once

#include <string_view>

/// The player's accessibility switches, kept beside the three sound and vibration switches
/// in the engine's key-value settings store (as 1 for on and 0 for off), all off until the
/// player turns them on: colour-blind-safe cubes (a palette for colour-vision deficiencies
/// and a pattern per value), large number labels, and reduced motion (no camera shakes,
/// shorter coin and item flights; the timings of play never change). A missing key, or
/// any stored integer of 0 or below, reads as off. Writes go to the store at once. They use
/// the running engine's store (`engine::Engine::Current()`), so an engine must exist. Main thread.
class AccessibilitySettings {
 public:
  static constexpr std::string_view COLOR_BLIND_CUBES_KEY = "ColorBlindCubes";
  static constexpr std::string_view LARGE_NUMBERS_KEY = "LargeNumbers";
  static constexpr std::string_view REDUCED_MOTION_KEY = "ReducedMotion";

  static bool ColorBlindCubes() { return Read(COLOR_BLIND_CUBES_KEY); }
  static void SetColorBlindCubes(bool on) { Write(COLOR_BLIND_CUBES_KEY, on); }
  static bool LargeNumbers() { return Read(LARGE_NUMBERS_KEY); }
  static void SetLargeNumbers(bool on) { Write(LARGE_NUMBERS_KEY, on); }
  static bool ReducedMotion() { return Read(REDUCED_MOTION_KEY); }
  static void SetReducedMotion(bool on) { Write(REDUCED_MOTION_KEY, on); }

 private:
  static bool Read(std::string_view key);
  static void Write(std::string_view key, bool on);
};
