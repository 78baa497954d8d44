/*
 * Numbers the states of a match and gives each a fixed text.
 */
#pragma once

/// The state of a match (see `GameManager`).
enum class GameState { Prepare = 0, Running = 1, TimeOut = 2, Die = 3, Win = 4 };

constexpr const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::Prepare: return "Prepare";
    case GameState::Running: return "Running";
    case GameState::TimeOut: return "TimeOut";
    case GameState::Die: return "Die";
    case GameState::Win: return "Win";
  }
  // Reached by a value outside the enumerators, such as one cast from 7.
  return "";
}
