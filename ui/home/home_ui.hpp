#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "framework/singleton.hpp"
#include "ui/home/meta_popup_table.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
class SkillNumberInfo;

/// The home screen: the player's name, coins, skip tickets and skill stock, red dots on
/// the timed rewards, the showcase train with a not-owned skin to try for a video, and
/// the buttons of the meta-game (opened through `metaPopups`). The match controller
/// brings it back after every match (`Show`, `ShowDemoTrain`, `CheckAndShowAutoPopup`).
/// A scene singleton; main thread only.
class HomeUI : public Quilnar::Singleton<HomeUI> {
 public:
  /// Real seconds after coming home before the first automatic popup is considered.
  static constexpr float AUTO_POPUP_DELAY = 0.5f;

  engine::Ref<engine::Text> playerNameText;
  /// Shown only once the player has started a match.
  std::vector<engine::Ref<engine::SceneObject>> hideOnTutorial;
  /// Beside the showcase train: the offer of its skin for a trial.
  engine::Ref<engine::SceneObject> trySkinGroup;
  engine::Ref<SkillNumberInfo> skillNumberInfo;
  engine::Ref<engine::Text> skipTicketNumber;
  engine::Ref<engine::SceneObject> checkInRedDot;
  engine::Ref<engine::SceneObject> idleRewardRedDot;
  engine::Ref<engine::SceneObject> luckySpinRedDot;
  engine::Ref<engine::SceneObject> newSkinTag;
  /// The screen's content: the first child, taken when the screen starts.
  engine::Ref<engine::SceneObject> main;
  /// What the meta-game buttons open; a button without a popup logs why.
  MetaPopupTable metaPopups;

  void Show();
  void Hide();
  /// Starts the showcase train: a random not-owned skin and effect on offer, or the
  /// player's own when every skin is owned.
  void ShowDemoTrain();
  /// Half a second of real time later, the first automatic popup (the daily reward) if
  /// the profile still waits for it.
  void CheckAndShowAutoPopup();
  void RefreshRedDot();
  void RefreshSkipTicketNumber();
  void UpdatePlayerName();
  void SetActiveNewSkinTag(bool active);
  void HideTrySkinButton();

  // Button actions.
  void StartGameClick();
  void ChangeSkinClick() { metaPopups.Open(MetaButton::Skins); }
  void OpenShopClick() { metaPopups.Open(MetaButton::Shop); }
  void OnChangePlayerNameClick() { metaPopups.Open(MetaButton::Name); }
  void OnSettingClick() { metaPopups.Open(MetaButton::Settings); }
  void OnRankingClick() { metaPopups.Open(MetaButton::Ranking); }
  void OnBoostClick() { metaPopups.Open(MetaButton::Upgrades); }
  void OnCheckInClick() { metaPopups.Open(MetaButton::Daily); }
  void OnIdleRewardClick() { metaPopups.Open(MetaButton::Idle); }
  void OnLuckySpinClick() { metaPopups.Open(MetaButton::Spin); }
  void OnEventClick() { metaPopups.Open(MetaButton::Event); }
  /// Tries the showcased skin and effect for the next match, paid through the reward gate.
  void TrySkinClick();
  /// Browses the not-owned skins on the showcase, wrapping at both ends.
  void OnChangeNotOwnedSkinClick(bool next);

  const std::vector<std::int32_t>& NotOwnedIds() const { return notOwnedIds; }
  std::int32_t ShowingSkinId() const { return showingSkinId; }
  std::int32_t ShowingFxId() const { return showingFxId; }

 protected:
  void Started() override;

 private:
  engine::Routine AutoPopup();
  void OnTrySkinPaid(std::int32_t skinId, std::int32_t fxId);

  std::vector<std::int32_t> notOwnedIds;
  int idxNotOwnedList = 0;
  std::int32_t showingSkinId = 0;
  std::int32_t showingFxId = 0;
};
