#pragma once

#include <glm/glm.hpp>

#include <cstdint>

union SDL_Event;

namespace engine {

class Engine;
class ReplayRecorder;

/// What the window's events mean to the engine: input goes to the input queue (scaled
/// and flipped to screen pixels), a new drawable size to the screen (its safe area the
/// whole window), minimising and restoring to `Engine::EnterBackground` /
/// `EnterForeground` with the sound paused in between (a mere loss of focus is not going
/// away), and closing the window to the background and then a quit, so the game saves
/// as a phone's app switch lets it. A recorder, when given, notes each of these changes to
/// the game (input reaches it through the input queue's tap instead).
class WindowEvents {
 public:
  /// The mouse id scripted pointer events carry (`InputScript`): they are played even
  /// while the real pointer is kept out.
  static constexpr std::uint32_t SCRIPTED_MOUSE = 0x5C417u;

  struct Window {
    glm::ivec2 points{0};  ///< the window's size in points
    glm::ivec2 pixels{0};  ///< its drawable's size in pixels
  };

  /// Hands one event to `engine`. With `realPointer` off, mouse and touch events are
  /// dropped (scripted input is playing), except scripted ones.
  static void Route(const SDL_Event& event, Engine& engine, const Window& window, bool realPointer = true,
                    ReplayRecorder* recorder = nullptr);
  /// Gives the screen the window's drawable size when it differs.
  static void FollowSize(Engine& engine, glm::ivec2 pixels, ReplayRecorder* recorder = nullptr);
};

}  // namespace engine
