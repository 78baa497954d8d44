#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/object_template.hpp"

#include <memory>

class EndGamePopup;
class EndGameReviveGroup;
class EndGameRewardGroup;
class NewCubePopup;
class PopupManager;
class SurrenderPopup;

// The screens of the end of a match: the end-of-match popup with its revive and reward
// panels, the surrender question and the Survival milestone offer, laid out on the
// 1080 × 1920 reference canvas with the interface kit.

/// The revive panel: the countdown ring, the revive button with the revive count, the
/// decline button, the free-ticket offer and the ticket hint.
engine::Template<EndGameReviveGroup> MakeEndGameReviveGroupTemplate(std::shared_ptr<UiKit> kit);
/// The reward panel: medal and rank, kills, score, the reward (coins, or event items for
/// `eventMode`), the video button for three times the reward, Home, the celebration.
engine::Template<EndGameRewardGroup> MakeEndGameRewardGroupTemplate(std::shared_ptr<UiKit> kit, bool eventMode);
/// The end-of-match popup: dimmed screen, headline, and its three panel templates.
/// `startHidden` builds it closed, to be placed in the scene.
engine::Template<EndGamePopup> MakeEndGamePopupTemplate(std::shared_ptr<UiKit> kit, bool startHidden = false);
/// The surrender question: Yes and No.
engine::Template<SurrenderPopup> MakeSurrenderPopupTemplate(std::shared_ptr<UiKit> kit);
/// The milestone offer: the skin's picture, the cube value, Claim and No thanks.
/// `startHidden` builds it closed, to be placed in the scene.
engine::Template<NewCubePopup> MakeNewCubePopupTemplate(std::shared_ptr<UiKit> kit, bool startHidden = false);

/// Places the end-of-match popup and the milestone offer, closed, under the popup layer
/// (shown again and again without building anything while a match is on; only the end's
/// panels are made, once the match is frozen), and registers the surrender question as a
/// template (a copy per opening).
void AddEndGamePopups(PopupManager& popups, std::shared_ptr<UiKit> kit);
