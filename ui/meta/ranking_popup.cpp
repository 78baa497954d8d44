/*
 * Shows the ranking board of one mode, with the player's own entry repeated in a separate row.
 * Choosing a tab stores the mode, hides the list and starts a routine that spreads its work over
 * several frames. That routine builds the missing rows, fills them, waits a short random time and
 * then reveals the list. Rows are kept between refreshes, and tab changes are ignored until the
 * running refresh ends.
 */
#include "ui/meta/ranking_popup.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "profile/user_data.hpp"
#include "ui/meta/ranking_data.hpp"
#include "ui/meta/ranking_unit.hpp"
#include "ui/meta/scroll_window.hpp"

#include <algorithm>
#include <exception>
#include <string>

namespace {

// The tab shown last, for the run.
struct RankingTabMemory : engine::Subsystem {
  // Lives in the engine rather than in the popup, so the choice outlasts a popup that is
  // destroyed.
  GameMode mode = GameMode::Survival;
};
RankingTabMemory& Memory() { return engine::Engine::Current().FindOrAddSubsystem<RankingTabMemory>(); }

void SetOn(const engine::Ref<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* found = object.Get()) found->SetOn(on);
}

}  // namespace

GameMode RankingPopup::CurrentMode() { return Memory().mode; }

void RankingPopup::Frame() {
  // Skipped while the list object is off, as it is during loading.
  if (engine::ScrollList* list = scroll.Get(); list && IsOpen() && list->Object().IsOnInTree())
    ScrollWindow::ShowOnlyInside(*list);
}

void RankingPopup::Show() {
  ScaleFromButtonPopup::Show();
  ChangeTab(CurrentMode());
}

void RankingPopup::ChangeTab(GameMode mode) {
  // Refresh pauses between frames; a second one started meanwhile would add rows to the same units
  // list.
  if (refreshing) return;
  Memory().mode = mode;
  SetOn(loading, true);
  if (engine::ScrollList* list = scroll.Get()) list->Object().SetOn(false);
  if (RankingUnit* mine = myUnit.Get()) mine->Object().SetOn(false);
  for (std::size_t i = 0; i < tabs.items.size(); ++i) {
    engine::Image* tab = tabs.items[i].Get();
    if (!tab) continue;
    // The index is taken as the mode, so the tab images must stand in the order of the GameMode
    // values.
    const bool chosen = static_cast<GameMode>(i) == mode;
    engine::SceneObject* container = (chosen ? activeTabContainer : inactiveTabContainer).Get();
    if (container && tab->Object().Parent() != container) {
      tab->Object().SetParent(container, false);
      // Only the height is reset after the move to the other container; the tab keeps its
      // horizontal place.
      if (engine::UiRect* rect = tab->Object().Find<engine::UiRect>())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0.0f});
    }
    tab->SetOpacity(chosen ? 1.0f : INACTIVE_TAB_OPACITY);
  }
  StartRoutine(Refresh());
}

engine::Routine RankingPopup::Refresh() {
  refreshing = true;
  const GameMode mode = CurrentMode();
  const UserRankingData player = RankingData::PlayerEntry(UserData::Cache(), mode);
  std::vector<UserRankingData> entries;
  try {
    entries = (data ? *data : RankingData::Shipped()).Board(mode, player);
  } catch (const std::exception& e) {
    // A damaged board file must not leave the popup loading for good: show the player alone.
    engine::Log::Warning(std::string("RankingPopup: ") + e.what() + "; the board shows only the player");
    // Empty lists plus the player give a board of one entry, so the search for the player below
    // still succeeds.
    entries = RankingData{}.Board(mode, player);
  }

  // Runs on the first refresh only. The podium rows take the first places, so the template rows
  // continue after them.
  if (units.empty())
    for (const auto& row : top3)
      if (row) units.push_back(row);
  engine::SceneObject* parent = content.Get();
  // New rows one a frame, so a board of 100 never stalls a frame.
  while (units.size() < entries.size() && parent && rowTemplate.Valid()) {
    units.emplace_back(GetScene().Create(rowTemplate, parent));
    co_await engine::NextFrame{};
  }
  // Both bounds matter: there may be fewer rows than entries without a template or parent, or more
  // when the board falls back to the player alone.
  for (std::size_t i = 0; i < units.size() && i < entries.size(); ++i)
    if (RankingUnit* row = units[i].Get()) row->SetData(static_cast<int>(i) + 1, mode, entries[i]);

  const double wait = MIN_LOADING + GetEngine().CosmeticRandom().Value() * (MAX_LOADING - MIN_LOADING);
  co_await engine::WaitRealSeconds{wait};

  SetOn(loading, false);
  // Board always includes the nameless player entry, so the iterator can be dereferenced without a
  // check; index 99 is shown as rank 100.
  const auto mine = std::ranges::find_if(entries, &UserRankingData::IsPlayer);
  if (RankingUnit* row = myUnit.Get()) {
    row->Object().SetOn(true);
    row->SetData(static_cast<int>(mine - entries.begin()) + 1, mode, *mine);
  }
  if (engine::ScrollList* list = scroll.Get()) {
    list->Object().SetOn(true);
    // The list was off while its rows were made: lay it out before scrolling, or the
    // scroll measures stale rectangles.
    engine::UiSystem::Of(GetEngine()).UpdateLayout();
    list->ScrollToTop();
  }
  // Cleared only here, so an early exit added above must clear it as well, or the tabs stop
  // responding.
  refreshing = false;
}
