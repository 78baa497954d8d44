#pragma once

#include "engine/core/object_template.hpp"
#include "ui/hud/emoji_type.hpp"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine
class BigCubeBossWarning;
class EmojiUI;
class HowToMoveTutorial;
class InGameUI;
class SkillButton;
class SpeedUpTutorial;
class TrainIndicator;
class UiKit;

// The in-match display as authored: the overlay (leaderboard, clock, counters, banners,
// buttons) and the widgets it hangs, laid out on the 1080 × 1920 reference canvas.

/// Indicators the display keeps; how many rows the leaderboard shows.
inline constexpr int HUD_INDICATOR_COUNT = 5;
inline constexpr int HUD_RANK_ROWS = 5;

/// The display's pictures, made once and shared by its templates.
struct HudPictures {
  std::shared_ptr<engine::Texture> disc, ring, arrow, bolt, flag, video, star, coin, vignette;
  std::array<std::shared_ptr<engine::Texture>, EMOJI_TYPE_COUNT> faces;
  std::array<std::shared_ptr<engine::Texture>, 3> skills;
};
std::shared_ptr<const HudPictures> MakeHudPictures(UiKit& kit);

/// A skill button for skill index `skill` (round, 190 across), its count badge or video icon and its ring.
engine::Template<SkillButton> MakeSkillButtonTemplate(std::shared_ptr<const HudPictures> art, int skill);
/// An indicator: the head value on a dark tag and the arrow that turns round it.
engine::Template<TrainIndicator> MakeTrainIndicatorTemplate(std::shared_ptr<const HudPictures> art);
/// An emoji bubble, 130 across.
engine::Template<EmojiUI> MakeEmojiTemplate(std::shared_ptr<const HudPictures> art);
/// The boss marker: a red warning disc and its arrow.
engine::Template<BigCubeBossWarning> MakeBossWarningTemplate(std::shared_ptr<const HudPictures> art);
/// The first match's steering hint, low on the screen.
engine::Template<HowToMoveTutorial> MakeHowToMoveTemplate(std::shared_ptr<UiKit> kit);
/// The speed-up hint (its root starts hidden), under `parent`.
SpeedUpTutorial& BuildSpeedUpHint(UiKit& kit, const HudPictures& art, engine::SceneObject& parent);

/// The whole overlay: an object stretched over its parent carrying the `InGameUI`, with
/// every authored reference wired. It starts hidden.
engine::Template<InGameUI> MakeInGameUITemplate(std::shared_ptr<UiKit> kit);
/// Builds the overlay under the canvas's "Screens" layer (or the canvas itself).
InGameUI& BuildInGameUI(engine::SceneObject& canvas, std::shared_ptr<UiKit> kit);

/// Small layout helpers shared by the display's templates.
namespace hud {
/// A picture hanging from `anchor` of its parent at `position`, `size` large, not taking presses.
engine::SceneObject& Picture(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Texture> picture,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const glm::vec4& color);
}  // namespace hud
