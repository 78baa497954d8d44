#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/object_template.hpp"

#include <memory>

class RankingPopup;
class RankingUnit;

/// One row of the board from rank 4 on: rank, skin picture, name and score on a dark strip.
engine::Template<RankingUnit> MakeRankingRowTemplate(std::shared_ptr<UiKit> kit);
/// The ranking board: Survival and Hunting tabs, the list (the top three with medals), the
/// loading line and the player's pinned row.
engine::Template<RankingPopup> MakeRankingPopupTemplate(std::shared_ptr<UiKit> kit);
