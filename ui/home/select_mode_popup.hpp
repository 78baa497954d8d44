#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/routine.hpp"
#include "framework/enum_resource.hpp"
#include "profile/game_mode.hpp"
#include "ui/framework/move_from_left_popup.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Text;
class UiRect;
}  // namespace engine

/// The mode selection: one card per mode, shown one a frame; a player who never started a
/// match is offered only the first card, with a pointer. Choosing a mode hides the home
/// screen, fixes the mode and hands the card's frame to the loading screen, which grows
/// it into the loading backdrop; the popup closes once the match is loading. Main thread only.
class SelectModePopup : public MoveFromLeftPopup {
 public:
  using Popup::Close;

  /// The mode cards, in display order; the first is the only one before the first match.
  std::vector<engine::Ref<engine::SceneObject>> units;
  /// Each mode's card frame: lent to the loading screen while it loads.
  Quilnar::EnumResource<GameMode, engine::Ref<engine::UiRect>> decoFrame;
  /// The first-match pointer and its live copy.
  engine::Template<engine::SceneObject> tutorialUI;
  engine::Ref<engine::SceneObject> tutorial;
  engine::Ref<engine::Text> highestScore;
  engine::Ref<engine::Text> bestTime;

  void Show() override;
  void Close(bool withAnim) override;
  /// The card of `mode` was pressed: ignored while a choice is loading.
  void OnSelectClick(GameMode mode);
  void HuntingModeClick() { OnSelectClick(GameMode::Hunting); }
  void SurvivalModeClick() { OnSelectClick(GameMode::Survival); }
  void EventModeClick() { OnSelectClick(GameMode::Event); }
  /// Puts a lent frame back on its card.
  void ReturnDecoFrame(engine::UiRect& shareDecoFrame);

  bool IsClosing() const { return isClosing; }
  /// "Your best Time: {0:0.##}s" for `seconds`: at most two decimals, trailing zeros dropped.
  static std::string BestTimeText(float seconds);

 private:
  engine::Routine ShowCards();
  engine::Routine DoCloseAnim(engine::Ref<engine::UiRect> shareDecoFrame);

  engine::Ref<engine::SceneObject> saveDecoFrameParent;
  glm::vec2 saveDecoFrameSize{0.0f};
  bool isClosing = false;
  std::int32_t currHighestScore = -1;
  float currBestTime = -1.0f;
};
