#pragma once

#include "config/coin_reward_base_sheet.hpp"
#include "content/end_game_templates.hpp"
#include "content/interface_templates.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "profile/user_data.hpp"
#include "sdk/ads_sdk.hpp"
#include "sdk/analytics_sdk.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "services/audio_manager.hpp"
#include "tests/match/match_fixture.hpp"
#include "tests/support/json_lines.hpp"
#include "ui/endgame/end_game_popup.hpp"
#include "ui/endgame/end_game_revive_group.hpp"
#include "ui/endgame/end_game_reward_group.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/framework/ui_manager.hpp"
#include "tests/ui/test_ads.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace test {

/// A match without an arena (see `MatchFixture`) under the game's interface with the
/// end-of-match popups registered, an audio manager, the analytics gateway and test ads
/// (a video, when one fills, is ready 0.2 s after the start and pays 1 s after it shows).
/// Buttons are pressed as a finger would, through the interface's hit test.
class EndGameFixture : public MatchFixture {
 protected:
  static constexpr int EXTRA_TIME = 3;

  EndGameFixture() {
    AudioManager& audio = Scene().CreateObject("AudioManager").Add<AudioManager>();
    audio.buttonClick = Clip("buttonClick");
    audio.rewardCoin = Clip("rewardCoin");
    audio.endGame = Clip("endGame");
    iface.emplace(BuildInterface(Scene(), kit));
    AddEndGamePopups(iface->popups, kit);

    auto setting = std::make_shared<GameSettingSheet>(*settings);
    setting->levelTime = 5;
    setting->extraTime = EXTRA_TIME;
    settings = setting;
    gm->Setting = settings;
    roster->trainTemplate = trainTemplate;
    roster->aiTrainTemplate = trainTemplate;
    UserData::Cache().Init(*settings);

    CoinRewardBaseSheet::Dictionary rows;
    auto row = std::make_shared<CoinRewardBaseSheet>();
    row->rank = 10;
    row->cubeLevel = 5;
    row->win = 100;
    row->killOtherTrain = 20;
    rows.Insert(0, row);
    CoinRewardBaseSheet::SetDictionary(std::move(rows));
    RunFrames(1);  // every manager started (the controller's start goes home)
  }

  /// The analytics gateway and the ads; `fill` 0 means that no video ever loads.
  void StartAds(double fill) {
    Scene().CreateObject("AnalyticsManager").Add<AnalyticsManager>();
    AddTestAds(Engine(), fill);
    RunRealSeconds(0.5);
  }

  void RunRealSeconds(double seconds) {
    const double end = Clock().RealTime() + seconds;
    while (Clock().RealTime() < end - 1e-9) RunFrames(1);
  }

  /// A tap at the button's centre, and the frames it takes to land.
  void Press(const engine::Button& button) {
    engine::UiSystem::Of(Engine()).UpdateLayout();
    engine::InputSystem::Of(Engine()).Queue().Tap(button.Object().Find<engine::UiRect>()->ScreenRect().Center());
    RunFrames(3);
  }

  /// The open end-of-match popup, or nullptr.
  EndGamePopup* OpenPopup() {
    EndGamePopup* popup = iface->popups.Object().FindInTree<EndGamePopup>();
    return popup && popup->IsOpen() ? popup : nullptr;
  }
  /// The open popup once its first panel is up (1.5 s of real time after the end).
  EndGamePopup& FirstPanel() {
    RunRealSeconds(EndGamePopup::NEXT_GROUP_DELAY + 0.05);
    EndGamePopup* popup = OpenPopup();
    EXPECT_NE(popup, nullptr);
    EXPECT_TRUE(popup && popup->popupTrans);
    return *popup;
  }

  /// A Hunting match running with the player's train of head level `level`.
  Train& StartMatch(int level = 6, GameMode mode = GameMode::Hunting) {
    Train& mine = MakeTrain({level}, glm::vec3(0.0f), 0.0f, 0, true);
    gm->SetGameMode(mode);
    gm->Run();
    return mine;
  }

  std::vector<nlohmann::json> Events(const std::string& name) {
    RunFrames(10);  // the gateway sends one queued event a frame
    std::vector<nlohmann::json> found;
    for (const auto& line : ReadJsonLines(sdk::AnalyticsSdk::Of(Engine()).EventsFile()))
      if (line["event"] == name) found.push_back(line["parameters"]);
    return found;
  }
  std::size_t Played(const std::string& clip) {
    std::size_t n = 0;
    for (const auto& r : engine::AudioSystem::Of(Engine()).Silent()->Records()) n += r.Name() == clip;
    return n;
  }
  std::string Toast() const {
    const engine::Text& toast = *iface->ui.toastText;
    return toast.Object().IsOn() ? toast.GetText() : "";
  }

  std::shared_ptr<UiKit> kit = std::make_shared<UiKit>();
  std::optional<InterfaceObjects> iface;

 private:
  static engine::AudioClip Clip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, std::vector<std::int16_t>(100), 1000, 1);
  }
};

}  // namespace test
