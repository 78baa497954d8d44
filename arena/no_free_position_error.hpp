#pragma once

#include <stdexcept>

/// Thrown by `Map::TakeRandomPos` when a whole pass over the free cells found none that
/// the rule accepts. Its message is "NoFreePosition". Whoever places one thing (a cube,
/// a train, an item) catches it for that placement, logs it and skips just that one.
class NoFreePositionError : public std::runtime_error {
 public:
  NoFreePositionError() : std::runtime_error("NoFreePosition") {}
};
