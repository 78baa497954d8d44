#pragma once

#include "engine/render/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <string_view>

namespace engine {
class Text;
}

/// One row of the in-match leaderboard: rank, name and head value.
class InGameRankRow final : public engine::Component {
 public:
  /// The player's row colour, a warm yellow.
  static inline const engine::Color MY_COLOR{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  /// Names show cut to this many characters.
  static constexpr std::size_t NAME_LENGTH = 10;

  engine::Ref<engine::Text> rankText;  ///< optional
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> scoreText;
  /// The colour of a row that shows a train just killed.
  engine::Color deadColor{1.0f, 1.0f, 1.0f, 0.25f};

  /// Shows rank `rankIdx` + 1, `name` cut to its first 10 characters and the value of
  /// `level`. An empty name is the player's: the profile's name, in yellow. Writes the
  /// labels only when they change, so a redraw of an unchanged row costs nothing.
  void SetData(int rankIdx, std::string_view name, int level);
  /// Dims the row (a train just killed).
  void ShowRemove();
};
