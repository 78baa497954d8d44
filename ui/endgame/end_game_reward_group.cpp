/*
 * Shows the match's result and pays it into the profile. `Init` takes a snapshot of the match and
 * computes the reward; once the popup has finished growing the panel, `OnShowAnimComplete` plays
 * the medal and the coin count and starts `CommitLater`. The payment is made by `CommitMatch`,
 * reached from that routine or from `HomeClick`, whichever comes first, and `committed` lets only
 * one through. The animations are display only and do not affect what is paid. The video bonus is
 * separate and comes on top.
 */
#include "ui/endgame/end_game_reward_group.hpp"

#include "config/coin_reward_base_sheet.hpp"
#include "config/default_return_kind.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "profile/accessibility_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/utils.hpp"
#include "match/cube.hpp"
#include "match/game_manager.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "ui/endgame/end_game_popup.hpp"
#include "ui/framework/coin_display.hpp"
#include "ui/framework/ui_click.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <algorithm>
#include <string>

using engine::Ease;
using engine::TweenClock;

namespace {
constexpr int SCORE_2048_SKIN = 1;
constexpr int SCORE_1M_SKIN = 2;
constexpr int SCORE_1B_SKIN = 3;
constexpr int PLAY_10_FX_ID = 2;
constexpr int KILL_30_FX_ID = 4;
constexpr int KILL_100_FX_ID = 13;
constexpr int GODLIKE_SKIN = 12;
// Levels above this add nothing more to the reward: level 250 pays as 200.
constexpr int LEVEL_CAP = 200;
// The place factor is this minus the zero-based index: first place counts 10 times, tenth once,
// and from index 10 on the rank pays nothing.
constexpr int RANKS_PAID = 10;
constexpr int STREAK_FROM_LEVEL = 4;
const glm::vec3 SHAKE_STRENGTH{0.0f, 0.0f, 0.5f};

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace

// With sheet values rank 4, cubeLevel 3, win 20 and killOtherTrain 2, a Hunting match lost at
// rankIdx 5, level 10 and 6 kills gives 4×5 + 3×10 + 2×6 = 62; in other modes the same figures
// give 50.
std::int64_t EndGameRewardGroup::ComputeReward(const CoinRewardBaseSheet& sheet, GameMode mode, int rankIdx, int level,
                                               int kills, bool won) {
  std::int32_t r = sheet.rank * std::max(0, RANKS_PAID - rankIdx) + sheet.cubeLevel * std::min(level, LEVEL_CAP);
  if (mode == GameMode::Hunting) {
    if (won) r += sheet.win;
    r += sheet.killOtherTrain * kills;
  }
  return r;
}

// The buttons are wired once, through a `Ref`, so a press delivered after the panel is destroyed
// does nothing.
void EndGameRewardGroup::Created() {
  const engine::Ref<EndGameRewardGroup> self(this);
  const auto wire = [&self](const engine::Ref<engine::Button>& button, void (EndGameRewardGroup::*action)()) {
    if (engine::Button* b = button.Get())
      UiClick::Listen(*b, [self, action] {
        if (EndGameRewardGroup* group = self.Get()) (group->*action)();
      });
  };
  wire(homeButton, &EndGameRewardGroup::HomeClick);
  wire(videoRewardBtn, &EndGameRewardGroup::WatchAdsVideoClick);
}

// Everything `CommitMatch` needs is copied from the match here, so the later commit pays what the
// panel shows even if the match's own values change in between.
void EndGameRewardGroup::Init(EndGamePopup& popup) {
  endGamePopup = popup;
  const GameManager* gm = GameManager::I();
  mode = gm ? gm->Mode : GameMode::Hunting;
  won = gm && gm->Stage == GameState::Win;
  godlike = gm && gm->IsGodlike;
  if (engine::Button* video = videoRewardBtn.Get()) video->SetInteractable(true);

  InGameUI* hud = InGameUI::I();
  if (hud) hud->StopAddCoinAnim();  // the panel counts the coins now
  rankIdx = hud ? hud->GetMyRankIdx() : 0;
  SetText(rankText, std::to_string(rankIdx + 1));
  if (engine::Image* medal = rankIcon.Get()) {
    const UIManager* ui = UIManager::I();
    const bool hasMedal = ui && rankIdx >= 0 && static_cast<std::size_t>(rankIdx) < ui->iconOfRank.size();
    // The index is checked against the icon list, since there may be fewer medals than ranks: with
    // three icons, rankIdx 3 hides the image.
    medal->Object().SetOn(hasMedal);
    if (hasMedal) {
      medal->SetPicture(ui->iconOfRank[static_cast<std::size_t>(rankIdx)]);
      medal->ApplyNativeSize();
    }
  }
  killNumber = gm ? gm->KillNumber : 0;
  SetText(killText, "Kill : " + std::to_string(killNumber));
  const TrainManager* roster = TrainManager::I();
  // At least 1, so that a missing roster or a head level of 0 still gives a score to show and pay.
  cubeLevel = std::max(roster ? roster->GetMyTrainHeadLevel() : 0, 1);
  SetText(scoreText, "Score : " + Cube::GetNumber(cubeLevel));

  try {
    const auto sheet = CoinRewardBaseSheet::Get(0, DefaultReturnKind::Exception);
    reward = ComputeReward(*sheet, mode, rankIdx, cubeLevel, killNumber, won);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "EndGameRewardGroup reward");
    // The panel still opens and the match is still committed, only with nothing to pay.
    reward = 0;
  }
  // Only a starting value: the count in `OnShowAnimComplete` brings it up to the reward.
  SetText(rewardText, "0");
  SetText(videoRewardText, Quilnar::Utils::NumberToKMB(reward * X_REWARD_ADS));
  CoinDisplay::Show();
}

void EndGameRewardGroup::OnShowAnimComplete() {
  const EndGamePopup* popup = endGamePopup.Get();
  if (!popup || !popup->IsOpen()) return;  // Home was pressed while the panel grew
  for (const auto& fx : arrWinFx)
    if (engine::SceneObject* o = fx.Get()) o->SetOn(true);
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());
  engine::Image* medal = rankIcon.Get();
  // The medal's landing is for the first three places (indexes 0 to 2), and only if `Init` found
  // an icon for the rank.
  if (rankIdx <= 2 && medal && medal->Object().IsOn()) {
    const engine::Ref<engine::SceneObject> panel(Object());
    tweens.ScaleTo(medal->Object(), 1.0f, MEDAL_TIME)
        .From(MEDAL_START_SCALE)
        .Eased(Ease::OutQuad)
        .RunOn(TweenClock::Real)
        .WhenDone([panel] {
          // Read when the medal lands, so the setting drops the shake but keeps the medal's own
          // animation.
          if (AccessibilitySettings::ReducedMotion()) return;
          if (engine::SceneObject* p = panel.Get())
            engine::TweenSystem::Of()
                .Shake(*p, SHAKE_TIME, SHAKE_STRENGTH, 10, 90.0f, true)
                .Eased(Ease::OutBack)
                .RunOn(TweenClock::Real);
        });
  }
  if (engine::Text* label = rewardText.Get()) {
    const engine::Ref<engine::Text> shown(*label);
    // Counts from 0 up to the reward on the label alone; the setter goes through a `Ref`, as the
    // label may be gone before the count ends.
    tweens
        .Count([] { return std::int64_t{0}; },
               [shown](std::int64_t v) {
                 if (engine::Text* t = shown.Get()) t->SetText("+" + Quilnar::Utils::NumberToKMB(v));
               },
               reward, COUNT_TIME)
        .BindTo(Object())
        .RunOn(TweenClock::Real);
  }
  if (const AudioManager* audio = AudioManager::I()) AudioManager::PlayUISound(audio->endGame);
  CoinDisplay::Show();
  commitRoutine = StartRoutine(CommitLater());
}

// Waits two frames before the commit and one more before the delayed coin logs. `HomeClick` may
// overtake it at any of these waits, so it does the same two steps under the same flags.
engine::Routine EndGameRewardGroup::CommitLater() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  CommitMatch();
  co_await engine::NextFrame{};
  if (!delayedLogsPushed) {
    delayedLogsPushed = true;
    UserData::PushDelayCoinLog();
  }
}

// The order matters: kills, match count and highest cube are updated before the unlock check, so
// that this match counts towards it, and the save comes last to include the unlocks.
void EndGameRewardGroup::CommitMatch() {
  if (committed) return;
  committed = true;
  UserData& user = UserData::Cache();
  if (mode == GameMode::Event) {
    // An Event match pays in event items: no coins, and the win streak is left alone.
    user.eventItem += reward;
  } else {
    if (mode == GameMode::Hunting) ChangeWinStreak(user, rankIdx, cubeLevel);
    user.AddCoin(reward, "EndGame");
  }
  user.killCount += killNumber;
  user.IncEndGameCount(mode);
  user.SetHighestCube(mode, cubeLevel);
  CheckAndUnlockSkin(user);
  user.Save();
}

// Heads below level 4 leave the streak as it is, whatever the rank. Otherwise first place adds
// one, second and third change nothing, fourth to sixth take one off, and from seventh on the
// whole streak is subtracted, so a streak of 5 gets −5.
void EndGameRewardGroup::ChangeWinStreak(UserData& user, int rankIdx, int cubeLevel) {
  if (cubeLevel < STREAK_FROM_LEVEL) return;
  const int rank = rankIdx + 1;
  if (rank == 1)
    user.AddWinStreak(1);
  else if (rank >= 4 && rank <= 6)
    user.AddWinStreak(-1);
  else if (rank >= 7)
    user.AddWinStreak(-user.winStreak);
}

// Thresholds are cumulative: a highest cube of 19 grants the first two score skins but not the
// third, which needs 29.
void EndGameRewardGroup::CheckAndUnlockSkin(UserData& userData) {
  const int highest = userData.HighestCube();
  if (highest > 9) {
    userData.SetOwnedSkin(SCORE_2048_SKIN, true);
    if (highest > 18) {
      userData.SetOwnedSkin(SCORE_1M_SKIN, true);
      if (highest > 28) userData.SetOwnedSkin(SCORE_1B_SKIN, true);
    }
  }
  if (userData.TotalEndGame() > 9) userData.SetOwnedFx(PLAY_10_FX_ID);
  if (userData.killCount >= 30) userData.SetOwnedFx(KILL_30_FX_ID);
  if (userData.killCount >= 100) userData.SetOwnedFx(KILL_100_FX_ID);
  // This also counts the godlike match, so a second call for the same match would count it twice;
  // the `committed` check in `CommitMatch` prevents that.
  if (godlike) {
    ++userData.godlikeCount;
    if (userData.godlikeCount >= 3) userData.SetOwnedSkin(GODLIKE_SKIN, true);
  }
}

void EndGameRewardGroup::HomeClick() {
  EndGamePopup* popup = endGamePopup.Get();
  if (!popup || !popup->IsOpen()) return;  // a second press while the popup closes
  // Home may come before the commit's frames have passed: the match is not lost.
  CommitMatch();
  // Stopped only after the commit, as the routine might not have reached its own yet; the logs it
  // would have pushed are pushed here instead.
  commitRoutine.Stop();
  if (!delayedLogsPushed) {
    delayedLogsPushed = true;
    UserData::PushDelayCoinLog();
  }
  if (AdsManager* ads = AdsManager::I()) ads->ShowInterstitial("EndGame");
  popup->Close();
  if (GameManager* gm = GameManager::I()) gm->RestartGame();
}

void EndGameRewardGroup::WatchAdsVideoClick() {
  engine::Button* video = videoRewardBtn.Get();
  UIManager* ui = UIManager::I();
  if (!ui || (video && !video->IsInteractable())) return;
  // Computed now and captured by value, so the payment does not depend on this panel still
  // existing. It is the same product that `Init` wrote on the button.
  const std::int64_t bonus = reward * X_REWARD_ADS;
  // The bonus is paid whenever the video grants it, whatever became of the panel.
  const bool accepted = ui->CheckAndShowReward(
      [bonus] {
        if (UIManager* manager = UIManager::I()) manager->AddCoinWithFx(bonus, "EndGameXCoin");
      },
      "EndGameXCoin", {{"end_game_coin", bonus}});
  // Disabled only when the request was accepted, so that a refused one can be tried again; this is
  // also what keeps the bonus from being asked for twice.
  if (accepted && video) video->SetInteractable(false);
}
