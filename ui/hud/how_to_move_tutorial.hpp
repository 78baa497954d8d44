#pragma once

#include "engine/core/component.hpp"

/// The steering hint of the player's first match: the first touch removes it and asks
/// the display for the speed-up hint 3 s later.
class HowToMoveTutorial final : public engine::Component {
 public:
  static constexpr float SPEED_UP_HINT_DELAY = 3.0f;

 protected:
  void Frame() override;

 private:
  bool done = false;
};
