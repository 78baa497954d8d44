/*
 * Shows the mode cards one after another, then turns a chosen card into the start of a match.
 * OnSelectClick locks out further choices and starts DoCloseAnim, which remembers the card frame's
 * parent and size, lends the frame to the loading screen and waits for it. The loading screen
 * hands the frame back through ReturnDecoFrame, which restores what was saved.
 */
#include "ui/home/select_mode_popup.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "match/cube.hpp"
#include "match/game_manager.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/coin_display.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/home/loading_ui.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The tolerance is a millionth of the larger magnitude, so 60.0 and 60.00001 count as equal while
// 60.0 and 60.01 do not. The tiny floor lets 0 equal 0, which the strict comparison would
// otherwise refuse.
bool ApproximatelyEqual(float a, float b) {
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

}  // namespace

std::string SelectModePopup::BestTimeText(float seconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(seconds));
  std::string number(buffer);
  // 12.50 becomes 12.5; 12.00 loses both zeros and then the dot, giving 12. Text without a dot is
  // left alone.
  if (number.find('.') != std::string::npos) {
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
  }
  return "Your best Time: " + number + "s";
}

void SelectModePopup::Show() {
  if (IsOpen()) return;
  Popup::Show();
  StartRoutine(ShowCards());
}

engine::Routine SelectModePopup::ShowCards() {
  const UserData& user = UserData::Cache();
  if (user.startGameCount == 0) {
    co_await engine::NextFrame{};
    // A live pointer is kept, so opening the popup again does not stack a second copy.
    if (!tutorial && tutorialUI.Valid() && root) tutorial = GetScene().Create(tutorialUI, root.Get());
    co_await engine::NextFrame{};
    if (!units.empty() && units.front()) units.front()->SetOn(true);
    co_return;
  }
  co_await engine::NextFrame{};
  for (const engine::Ref<engine::SceneObject>& unit : units) {
    co_await engine::NextFrame{};
    if (unit) unit->SetOn(true);
    co_await engine::NextFrame{};
  }
  const std::int32_t highest = UserData::Cache().GetHighestCube(GameMode::Survival);
  // The label is rewritten only when the score differs from the one last shown; the starting value
  // of -1 makes a first score of 0 count as a change.
  if (highest != currHighestScore) {
    co_await engine::NextFrame{};
    currHighestScore = highest;
    if (engine::Text* label = highestScore.Get()) label->SetText("Your best score: " + Cube::GetNumber(highest));
  }
  const float best = UserData::Cache().bestTime;
  if (!ApproximatelyEqual(best, currBestTime)) {
    co_await engine::NextFrame{};
    currBestTime = best;
    if (engine::Text* label = bestTime.Get()) label->SetText(BestTimeText(best));
  }
}

void SelectModePopup::OnSelectClick(GameMode mode) {
  if (isClosing) return;
  isClosing = true;
  if (HomeUI* home = HomeUI::I()) home->Hide();
  if (GameManager* gm = GameManager::I()) gm->SetGameMode(mode);
  StartRoutine(DoCloseAnim(decoFrame[mode]));
  if (engine::SceneObject* pointer = tutorial.Get()) GetScene().Destroy(*pointer);
  tutorial = {};
}

engine::Routine SelectModePopup::DoCloseAnim(engine::Ref<engine::UiRect> shareDecoFrame) {
  if (engine::UiRect* frame = shareDecoFrame.Get()) {
    // Saved before StartShow, because the loading screen moves the frame under itself and grows
    // it.
    saveDecoFrameParent = frame->Object().Parent();
    saveDecoFrameSize = frame->Size();
  }
  CoinDisplay::Hide();
  if (LoadingUI* loading = LoadingUI::I(); loading && shareDecoFrame) {
    const engine::RoutineHandle show = loading->StartShow(*shareDecoFrame, *this);
    co_await show;
  }
  isClosing = false;
  Close(false);
}

void SelectModePopup::Close(bool withAnim) {
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit)
    if (engine::SceneObject* card = unit->Get()) card->SetOn(false);
  Popup::Close(withAnim);
}

void SelectModePopup::ReturnDecoFrame(engine::UiRect& shareDecoFrame) {
  engine::SceneObject* parent = saveDecoFrameParent.Get();
  if (!parent) return;
  shareDecoFrame.Object().SetParent(parent, false);
  shareDecoFrame.Object().GetTransform().MoveFirst();
  shareDecoFrame.SetSize(saveDecoFrameSize);
}
