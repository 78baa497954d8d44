#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/routine.hpp"
#include "framework/enum_resource.hpp"
#include "profile/game_mode.hpp"
#include "ui/framework/scale_from_button_popup.hpp"

#include <array>
#include <vector>

namespace engine {
class Image;
class ScrollList;
class SceneObject;
}  // namespace engine
class RankingUnit;
struct RankingData;

/// The offline ranking board: per mode, the shipped entries (`RankingData`) with the
/// player's record placed among them, 100 rows, and the player's own row pinned below.
/// The last tab viewed is kept for the run. Opened from its home button (`ShowBP<RankingPopup>()`).
class RankingPopup : public ScaleFromButtonPopup {
 public:
  /// The shipped board; none: `RankingData::Shipped()` on the first refresh.
  const RankingData* data = nullptr;
  std::array<engine::Ref<RankingUnit>, 3> top3;
  engine::Template<RankingUnit> rowTemplate;
  engine::Ref<RankingUnit> myUnit;
  engine::Ref<engine::SceneObject> content;
  engine::Ref<engine::ScrollList> scroll;
  engine::Ref<engine::SceneObject> loading;
  /// A tab per mode; a mode without one is skipped.
  Quilnar::EnumResource<GameMode, engine::Ref<engine::Image>> tabs;
  engine::Ref<engine::SceneObject> activeTabContainer;
  engine::Ref<engine::SceneObject> inactiveTabContainer;
  /// The rows in use: `top3`, then the rows made from the template.
  std::vector<engine::Ref<RankingUnit>> units;

  static constexpr float INACTIVE_TAB_OPACITY = 0.7f;
  /// The loading indicator shows for a random time in this range (seconds of real time).
  static constexpr double MIN_LOADING = 0.2;
  static constexpr double MAX_LOADING = 0.8;

  /// The tab shown last in this run (Survival at first).
  static GameMode CurrentMode();
  bool Refreshing() const { return refreshing; }

  void Show() override;
  /// Tab button actions; ignored while a refresh runs.
  void ChangeTabSurvival() { ChangeTab(GameMode::Survival); }
  void ChangeTabHunting() { ChangeTab(GameMode::Hunting); }
  void ChangeTab(GameMode mode);

 protected:
  /// Shows only the rows inside the list's window (the interface does not cut pictures at
  /// a list's edge), so rows scrolled past it never cover the pinned row or the border.
  void Frame() override;

 private:
  engine::Routine Refresh();
  bool refreshing = false;
};
