/*
 * Wraps a button's action in a listener that plays the click first, even when the action is empty.
 */
#include "ui/framework/ui_click.hpp"

#include "services/audio_manager.hpp"

engine::CallbackList<>::Id UiClick::Listen(engine::Button& button, std::function<void()> action) {
  return button.OnClick().Add([action = std::move(action)] {
    AudioManager::PlayClick();
    if (action) action();
  });
}
