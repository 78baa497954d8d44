#include "app/meta_tour.hpp"

#include "app/match_driver.hpp"
#include "content/meta_screens.hpp"
#include "content/ui_kit.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_rect.hpp"
#include "framework/local_clock.hpp"
#include "profile/setting_data.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/meta/avatar_scroll_unit.hpp"
#include "ui/meta/change_name_popup.hpp"
#include "ui/meta/daily_reward_popup.hpp"
#include "ui/meta/event_notification_popup.hpp"
#include "ui/meta/event_shop_popup.hpp"
#include "ui/meta/idle_reward_popup.hpp"
#include "ui/meta/ranking_popup.hpp"
#include "ui/meta/setting_menu.hpp"
#include "ui/meta/shop_popup.hpp"
#include "ui/meta/skin_popup.hpp"
#include "ui/meta/spin_popup.hpp"
#include "ui/meta/upgrade_popup.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <ostream>

namespace app {
namespace {

constexpr const char* TOUR_NAME = "Tour Player";

// The profile and settings as the tour reports them: one line per value.
std::map<std::string, std::string> Snapshot(const UserData& p) {
  auto list = [](const std::vector<std::int32_t>& ids) {
    std::string text;
    for (const auto id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return "[" + text + "]";
  };
  return {{"name", p.name},
          {"coin", std::to_string(p.coin)},
          {"eventItem", std::to_string(p.eventItem)},
          {"dailyIndex", std::to_string(p.dailyIndex)},
          {"claimDaily", std::to_string(p.claimDaily)},
          {"claimIdle", std::to_string(p.claimIdle)},
          {"spinTime", std::to_string(p.spinTime)},
          {"skillNumber", list(p.skillNumber)},
          {"skillUpgrade", list(p.skillUpgrade)},
          {"skinId", std::to_string(p.skinId)},
          {"ownedSkin", list(p.ownedSkin)},
          {"speedUpFxId", std::to_string(p.speedUpFxId)},
          {"ownedFx", list(p.ownedFx)},
          {"MusicEnable", SettingData::MusicEnable() ? "on" : "off"},
          {"SoundEnable", SettingData::SoundEnable() ? "on" : "off"},
          {"VibrationEnable", SettingData::VibrationEnable() ? "on" : "off"}};
}

class Tour {
 public:
  Tour(engine::Engine& game, MatchDriver& driver) : game(game), driver(driver) {}

  void Run(TourSummary& summary) {
    engine::SceneObject& screens = *driver.Scene().ui.Object().Child(0);  // the canvas's screens layer
    // Stand-ins for the home screen's meta buttons, which the popups grow out of.
    MetaHomeButtons buttons;
    for (auto [slot, name] : {std::pair{&buttons.daily, "DailyButton"}, {&buttons.idle, "IdleButton"},
                              {&buttons.spin, "SpinButton"}, {&buttons.ranking, "RankingButton"},
                              {&buttons.upgrade, "UpgradeButton"}})
      *slot = &AddButton(*kit, screens, name, "", {0.0f, -700.0f}, {140.0f, 140.0f}, UI_BUTTON_BLUE);
    PopupManager& popups = driver.Scene().popups;
    RegisterMetaPopups(popups, kit, buttons);

    Visit(summary, "DailyRewardPopup", [&] {
      Popup* popup = popups.ShowBP<DailyRewardPopup>();
      Settle();
      Press(*popup, "Claim");
      Close(*popup);
    });
    Visit(summary, "IdleRewardPopup", [&] {
      Popup* popup = popups.ShowBP<IdleRewardPopup>();
      Settle();
      Press(*popup, "Claim");  // the claim closes it
      Seconds(0.5);
    });
    Visit(summary, "SpinPopup", [&] {
      Popup* popup = popups.ShowBP<SpinPopup>();
      Settle();
      Press(*popup, "Spin");
      Seconds(4.0);
      Close(*popup);
    });
    Visit(summary, "ShopPopup", [&] {
      Popup* popup = popups.Show<ShopPopup>();
      Settle();
      for (const char* buy : {"BuyHammer", "BuyMagnet", "BuyShield"}) Press(*popup, buy);
      Close(*popup);
    });
    Visit(summary, "UpgradePopup", [&] {
      Popup* popup = popups.ShowBP<UpgradePopup>();
      Settle();
      for (const char* upgrade : {"UpgradeMagnet", "UpgradeShield", "UpgradeHammer"}) Press(*popup, upgrade);
      Close(*popup);
    });
    Visit(summary, "SkinPopup", [&] { VisitSkins(popups); });
    Visit(summary, "RankingPopup", [&] {
      Popup* popup = popups.ShowBP<RankingPopup>();
      Seconds(3.0);
      Press(*popup, "TabHUNTING");
      Seconds(2.0);
      Close(*popup);
    });
    Visit(summary, "EventNotificationPopup", [&] {
      Popup* popup = popups.Show<EventNotificationPopup>();
      Settle();
      Close(*popup);
    });
    Visit(summary, "EventShopPopup", [&] {
      EventShopPopup* popup = popups.Show<EventShopPopup>();
      Settle();
      for (const EventShopButtonInfo& offer : popup->buyButton) Press(*popup, "Buy" + std::to_string(offer.skinId));
      Close(*popup);
    });
    Visit(summary, "ChangeNamePopup", [&] {
      ChangeNamePopup* popup = popups.Show<ChangeNamePopup>();
      Settle();
      popup->nameInput->SetValue(TOUR_NAME);
      Press(*popup, "Confirm");
      Seconds(0.5);
    });
    Visit(summary, "SettingMenu", [&] {
      SettingMenu& menu = OpenSettingMenu(screens, kit);
      Settle();
      for (const char* name : {"Vibration", "Sound", "Music"}) Press(menu.Object(), name);
      Press(menu.Object(), "Close");
      Seconds(0.5);
    });
    summary.steps.push_back({"Home", {}});
  }

 private:
  template <class F>
  void Visit(TourSummary& summary, std::string screen, F act) {
    const auto before = Snapshot(UserData::Cache());
    act();
    TourStep step{std::move(screen), {}};
    for (const auto& [key, value] : Snapshot(UserData::Cache()))
      if (before.at(key) != value) step.changes.push_back(key + ": " + before.at(key) + " -> " + value);
    summary.steps.push_back(std::move(step));
  }

  void VisitSkins(PopupManager& popups) {
    SkinPopup* popup = popups.Show<SkinPopup>();
    Settle();
    // The cheapest skin for sale that the coins reach: shown, then bought.
    const UserData& profile = UserData::Cache();
    for (const auto& entry : popup->skinAvatars) {
      const std::int32_t id = entry->Id;
      const std::int32_t price = SkinPopup::SkinPrice(id);
      if (id <= 0 || profile.GetOwnedSkin(id) || price <= 0 || price > profile.coin) continue;
      popup->ShowSkin(id);
      Press(*popup, "Buy");
      break;
    }
    Close(*popup);
  }

  void Press(Popup& popup, const std::string& name) { Press(popup.Object(), name); }
  void Press(engine::SceneObject& root, const std::string& name) {
    std::vector<engine::Button*> found;
    root.FindAllInTree<engine::Button>(found);
    for (engine::Button* button : found) {
      if (button->Object().Name() != name || !button->Object().IsOnInTree()) continue;
      const glm::vec2 at = button->Object().Find<engine::UiRect>()->ScreenRect().Center();
      engine::InputSystem::Of(game).Queue().Tap(at);
      Frames(3);
      return;
    }
  }
  void Close(Popup& popup) {
    popup.Close();
    Seconds(0.5);
  }
  void Settle() { Seconds(0.5); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.RunFrame();
  }
  void Seconds(double seconds) {
    const double end = game.GetClock().RealTime() + seconds;
    while (game.GetClock().RealTime() < end) game.RunFrame();
  }

  engine::Engine& game;
  MatchDriver& driver;
  std::shared_ptr<UiKit> kit = std::make_shared<UiKit>();
};

engine::EngineDefinition EngineOf(const RunnerDefinition& def) {
  engine::EngineDefinition engineDef;
  engineDef.dataFolder = def.dataDir;
  engineDef.assetFolder = def.assetsDir;
  engineDef.seed = def.seed;
  return engineDef;
}

}  // namespace

bool OpenMetaScreen(MatchDriver& driver, const std::string& name) {
  auto kit = std::make_shared<UiKit>();
  engine::SceneObject& screens = *driver.Scene().ui.Object().Child(0);
  engine::Button& home = AddButton(*kit, screens, "HomeButton", "", {0.0f, -700.0f}, {140.0f, 140.0f}, UI_BUTTON_BLUE);
  PopupManager& popups = driver.Scene().popups;
  RegisterMetaPopups(popups, kit, {&home, &home, &home, &home, &home});
  if (name == "daily") return popups.ShowBP<DailyRewardPopup>();
  if (name == "idle") return popups.ShowBP<IdleRewardPopup>();
  if (name == "spin") return popups.ShowBP<SpinPopup>();
  if (name == "upgrade") return popups.ShowBP<UpgradePopup>();
  if (name == "ranking") return popups.ShowBP<RankingPopup>();
  if (name == "skins") return popups.Show<SkinPopup>();
  if (name == "trails") {
    SkinPopup* skins = popups.Show<SkinPopup>();
    if (skins) skins->OnChangeTabClick();
    return skins;
  }
  if (name == "shop") return popups.Show<ShopPopup>();
  if (name == "event") return popups.Show<EventNotificationPopup>();
  if (name == "eventshop") return popups.Show<EventShopPopup>();
  if (name == "name") return popups.Show<ChangeNamePopup>();
  if (name == "settings") {
    OpenSettingMenu(screens, kit);
    return true;
  }
  return false;
}

TourSummary RunMetaTour(const RunnerDefinition& def) {
  TourSummary summary;
  std::map<std::string, std::string> last;
  std::filesystem::path folder;
  {
    engine::Engine game(EngineOf(def));
    Quilnar::LocalClock::SetOffsetHours(def.clockOffsetHours);
    MatchDriver driver(game);
    Tour(game, driver).Run(summary);
    driver.Idle();
    last = Snapshot(UserData::Cache());
    folder = game.DataFolder();
  }
  summary.dataFolder = folder.string();
  RunnerDefinition again = def;
  again.dataDir = folder;
  engine::Engine reread(EngineOf(again));
  summary.savedProfileMatches = Snapshot(UserData::Load()) == last;
  return summary;
}

void WriteTourPlain(const TourSummary& summary, std::ostream& out) {
  for (const TourStep& step : summary.steps) {
    out << step.screen << "\n";
    for (const std::string& change : step.changes) out << "  " << change << "\n";
  }
  out << "saved profile read back: " << (summary.savedProfileMatches ? "matches" : "DIFFERS") << "\n"
      << "data folder: " << summary.dataFolder << "\n";
}

void WriteTourJson(const TourSummary& summary, std::ostream& out) {
  nlohmann::ordered_json json;
  json["screens"] = nlohmann::ordered_json::array();
  for (const TourStep& step : summary.steps) json["screens"].push_back({{"screen", step.screen}, {"changes", step.changes}});
  json["savedProfileMatches"] = summary.savedProfileMatches;
  json["dataFolder"] = summary.dataFolder;
  out << json.dump() << "\n";
}

}  // namespace app
