#pragma once

#include "engine/ui/button.hpp"

#include <functional>

/// Every press of a button of the interface sounds the same click: listeners added
/// here play the interface click (`AudioManager::PlayClick`) and then run the action.
class UiClick {
 public:
  /// Adds `action` to the button's click listeners, after the click sound. The button
  /// owns the listener (it lives as long as the button); the id removes it again.
  static engine::CallbackList<>::Id Listen(engine::Button& button, std::function<void()> action);
};
