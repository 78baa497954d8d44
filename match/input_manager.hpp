#pragma once

#include "engine/core/handle.hpp"
#include "framework/singleton.hpp"

class Joystick;
class Train;

/// Turns the player's touches into the player's train's heading: the joystick's up is
/// world +z, its right world +x. A quick second touch fires the train's speed-up. A new
/// player's train waits (`waitInput`) for a first touch off the interface, which heads it
/// toward +z and starts it. With the developer name, the back key raises the player's
/// head one level. A scene singleton; main thread only.
class InputManager : public Quilnar::Singleton<InputManager> {
 public:
  /// Deflections with a squared length at or below this leave the heading as it is.
  static constexpr float MIN_DIRECTION_SQR = 1e-4f;

  /// The on-screen joystick of the match (a `FloatingJoystick`).
  engine::Ref<Joystick> joystick;
  /// The player's train waits for the first touch.
  bool waitInput = false;

  /// The player's train waits for the first touch from now on.
  void WaitInput() { waitInput = true; }
  /// True when no element of the interface lies under the primary pointer.
  static bool IsNotPointerOverUIObject();
  /// The quick-tap speed-up: only in a running match, for a player's train that moves
  /// and is not cooling down; counts the speed-up for the match.
  void SpeedUp();

 protected:
  void Started() override;
  // After the frame's updates, so the joystick has read this frame's touches.
  void AfterFrame() override;

 private:
  static Train* PlayerTrain();
  static bool IsDeveloper();
};
