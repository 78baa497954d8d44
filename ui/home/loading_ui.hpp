#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween.hpp"
#include "framework/singleton.hpp"

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class Text;
class UiRect;
}  // namespace engine
class LoadingPlayerInfo;
class SelectModePopup;
struct InfoPlayerSheet;

/// The match loading screen: the chosen mode's card frame grows into the backdrop, the
/// big-cube offer (after the first match), the opponents revealed one by one while the
/// match is prepared, then the screen slides away and the match runs. A scene
/// singleton; main thread only; every wait is on the real clock.
class LoadingUI : public Quilnar::Singleton<LoadingUI> {
 public:
  static constexpr float ANIM_TIME = 0.3f;
  /// The longest fake search per opponent, and the shortest.
  static constexpr float FAKE_FIND_TIME = 3.0f;
  static constexpr float MIN_FIND_TIME = 0.3f;
  /// The backdrop grows to this many times the card frame's width and height.
  static constexpr float GROW_WIDTH = 3.0f;
  static constexpr float GROW_HEIGHT = 10.0f;
  static constexpr float GROW_TIME = 0.9f;
  static constexpr float GROW_WAIT = 0.6f;
  /// After the last reveal the screen stays this long before sliding away.
  static constexpr float AFTER_REVEAL = 0.2f;

  std::vector<engine::Ref<LoadingPlayerInfo>> loadingInfoRows;
  engine::Ref<engine::Text> title;
  /// The screen's content: the first child, taken when the screen starts.
  engine::Ref<engine::SceneObject> root;

  /// Routine: loads the match of the mode already set, with `shareBg` (the chosen card's
  /// frame, lent by `selectModePopup`) as the backdrop, and starts it.
  engine::Routine Show(engine::Ref<engine::UiRect> shareBg, engine::Ref<SelectModePopup> selectModePopup);
  engine::RoutineHandle StartShow(engine::UiRect& shareBg, SelectModePopup& selectModePopup);

  double FinishShowPlayerTime() const { return finishShowPlayerTime; }
  bool Showing() const { return showing; }

 protected:
  void Started() override;

 private:
  engine::Routine TweenBackground();
  engine::Routine DoShow();
  engine::Routine ShowPlayerInfo();
  engine::Routine WaitPrepareGame();
  engine::Routine DoHide();
  float ScreenWidthInRootUnits() const;
  void TakeRoot();

  engine::Ref<engine::UiRect> shareBg;
  engine::Ref<SelectModePopup> selectModePopup;
  std::vector<std::shared_ptr<const InfoPlayerSheet>> randomArrPlayerInfo;
  double finishShowPlayerTime = 0.0;
  bool showing = false;
  engine::Tween slide;
};
