/*
 * Drives the loading screen as one routine, Show, that starts each phase as a child routine and
 * waits for it before the next: backdrop, bonus offer, slide-in, match preparation, slide-out,
 * match start. The opponent rows are the exception: ShowPlayerInfo runs alongside and leaves its
 * end time in finishShowPlayerTime, which Show reads once the match is prepared. Scene objects are
 * held as references and looked up again after waits, since they may go away meanwhile.
 */
#include "ui/home/loading_ui.hpp"

#include "config/info_player_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "match/game_manager.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/home/loading_player_info.hpp"
#include "ui/home/loading_sequence.hpp"
#include "ui/home/select_bonus_popup.hpp"
#include "ui/home/select_mode_popup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

void LoadingUI::Started() { TakeRoot(); }

void LoadingUI::TakeRoot() {
  if (!root && Object().ChildCount() > 0) root = Object().Child(0);
}

engine::RoutineHandle LoadingUI::StartShow(engine::UiRect& frame, SelectModePopup& popup) {
  return StartRoutine(Show(frame, popup));
}

// Turns the screen's pixel width into the local units the slides move in by dividing by the world
// scale: 1080 pixels at scale 0.5 give 2160 units. A scale near zero returns the pixels unchanged,
// which avoids a division by zero.
float LoadingUI::ScreenWidthInRootUnits() const {
  const float pixels = static_cast<float>(engine::Screen::Of(GetEngine()).Width());
  const float scale = std::abs(GetTransform().WorldScale().x);
  return scale > 1e-6f ? pixels / scale : pixels;
}

engine::Routine LoadingUI::Show(engine::Ref<engine::UiRect> frame, engine::Ref<SelectModePopup> popup) {
  // Must come before TweenBackground, which puts the card frame first among the children: taken
  // later, child 0 would be the frame and not the content.
  TakeRoot();
  shareBg = frame;
  selectModePopup = popup;
  showing = true;
  if (engine::Text* label = title.Get())
    if (const GameManager* gm = GameManager::I()) label->SetText(std::string(GameModeName(gm->Mode)) + " mode");

  const engine::RoutineHandle grow = StartRoutine(TweenBackground());
  co_await grow;

  if (UserData::Cache().startGameCount != 0) {
    PopupManager* popups = PopupManager::I();
    SelectBonusPopup* bonus = popups ? popups->Show<SelectBonusPopup>() : nullptr;
    if (bonus) {
      // Held as a Ref, so the wait also ends when the popup is destroyed rather than closed.
      const engine::Ref<SelectBonusPopup> open(*bonus);
      engine::WhileTrue waitBonus{[open] { return open && open->IsOpen(); }};
      co_await waitBonus;
    }
  }

  if (TrainManager* roster = TrainManager::I()) randomArrPlayerInfo = roster->RandomPlayerInfo();
  const engine::RoutineHandle show = StartRoutine(DoShow());
  co_await show;
  const engine::RoutineHandle prepare = StartRoutine(WaitPrepareGame());
  co_await prepare;

  // Every opponent row gets its moment, even when the match was quicker to prepare.
  const double now = GetEngine().GetClock().RealTime();
  // With the last reveal due at 12.0 s and the match ready at 11.0 s, the screen holds until 12.2
  // s; with the match ready at 12.5 s there is no wait.
  if (finishShowPlayerTime > now) co_await engine::UntilRealTime{finishShowPlayerTime + AFTER_REVEAL};

  const engine::RoutineHandle hide = StartRoutine(DoHide());
  co_await hide;
  showing = false;
  if (GameManager* gm = GameManager::I()) gm->Run();
}

engine::Routine LoadingUI::TweenBackground() {
  engine::UiRect* frame = shareBg.Get();
  if (!frame) co_return;
  frame->Object().SetParent(&Object(), true);
  frame->Object().GetTransform().MoveFirst();
  const glm::vec2 size = frame->Size();
  engine::SizeTo(*frame, {size.x * GROW_WIDTH, size.y * GROW_HEIGHT}, GROW_TIME)
      .Eased(engine::Ease::InCubic)
      .RunOn(engine::TweenClock::Real);
  // GROW_WAIT is shorter than GROW_TIME, so the next step begins at 0.6 s while the frame goes on
  // growing until 0.9 s.
  co_await engine::WaitRealSeconds{GROW_WAIT};
}

engine::Routine LoadingUI::DoShow() {
  engine::SceneObject* content = root.Get();
  if (!content) co_return;
  content->SetOn(true);
  // Not awaited, so the rows come on one a frame while the content slides in.
  StartRoutine(ShowPlayerInfo());
  const float width = ScreenWidthInRootUnits();
  slide = engine::TweenSystem::Of(GetEngine())
              .MoveAxisTo(*content, engine::Axis::X, 0.0f, ANIM_TIME, engine::Space::Local)
              .From(-2.0f * width)
              .Eased(engine::Ease::OutCubic)
              .RunOn(engine::TweenClock::Real);
  co_await engine::WaitRealSeconds{ANIM_TIME};
}

engine::Routine LoadingUI::ShowPlayerInfo() {
  // The fake search looks like a show, but its longest delay decides the frame the match
  // starts on, so its lengths come from the game's seeded stream.
  engine::Random& random = GetEngine().GameRandom();
  float longest = 0.0f;
  for (std::size_t i = 0; i < loadingInfoRows.size(); ++i) {
    LoadingPlayerInfo* row = loadingInfoRows[i].Get();
    if (row && i < randomArrPlayerInfo.size() && randomArrPlayerInfo[i]) {
      row->Object().SetOn(true);
      const float delay = random.Range(MIN_FIND_TIME, FAKE_FIND_TIME);
      longest = std::max(longest, delay);
      row->ShowFinding(randomArrPlayerInfo[i], delay);
    }
    co_await engine::NextFrame{};
  }
  // Counted from the end of the loop, although each row's delay began some frames earlier, so the
  // time is not before any row's delay has run out. Delays of 1.2, 2.7 and 0.9 s put it 2.7 s from
  // now.
  finishShowPlayerTime = GetEngine().GetClock().RealTime() + longest;
}

engine::Routine LoadingUI::WaitPrepareGame() {
  LoadingSequence* sequence = LoadingSequence::I();
  if (!sequence) co_return;
  const engine::RoutineHandle prepare = sequence->StartPrepareMatch();
  co_await prepare;
}

engine::Routine LoadingUI::DoHide() {
  engine::SceneObject* content = root.Get();
  if (content) {
    slide = engine::TweenSystem::Of(GetEngine())
                .MoveAxisTo(*content, engine::Axis::X, -2.0f * ScreenWidthInRootUnits(), ANIM_TIME,
                            engine::Space::Local)
                .Eased(engine::Ease::InCubic)
                .RunOn(engine::TweenClock::Real);
    co_await engine::WaitRealSeconds{ANIM_TIME};
  }
  for (auto row = loadingInfoRows.rbegin(); row != loadingInfoRows.rend(); ++row)
    if (LoadingPlayerInfo* info = row->Get()) info->Object().SetOn(false);
  if (engine::SceneObject* c = root.Get()) c->SetOn(false);
  // Giving the frame back undoes the parent and size that TweenBackground changed, so the card has
  // its frame again when the popup next opens.
  if (SelectModePopup* popup = selectModePopup.Get())
    if (engine::UiRect* frame = shareBg.Get()) popup->ReturnDecoFrame(*frame);
  shareBg = {};
}
