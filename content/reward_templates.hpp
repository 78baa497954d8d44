#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/object_template.hpp"

#include <memory>

class DailyRewardPopup;
class IdleRewardPopup;
class SpinPopup;

// The authored screens of the timed rewards: the daily ladder, the idle reward and the
// lucky wheel, each a popup that grows out of its home button.

/// The daily ladder: seven day cards and the repeating eighth, a claim button and the two video offers.
engine::Template<DailyRewardPopup> MakeDailyRewardPopupTemplate(std::shared_ptr<UiKit> kit);
/// The idle reward: the time away, the coins waiting, claim and triple-by-video buttons.
engine::Template<IdleRewardPopup> MakeIdleRewardPopupTemplate(std::shared_ptr<UiKit> kit);
/// The lucky wheel: eight segments with their rewards, the pointer at the top, the spin button.
engine::Template<SpinPopup> MakeSpinPopupTemplate(std::shared_ptr<UiKit> kit);
