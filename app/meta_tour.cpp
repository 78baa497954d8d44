/*
 * Walks the meta-game's screens by pressing their buttons, records what each visit changed in the
 * profile, and checks that the saved profile survives a restart. RunMetaTour builds an engine and
 * a driver and hands them to Tour, whose Visit compares snapshots of the profile taken before and
 * after a set of presses. The visits share one live profile, so coins gained or spent on an early
 * screen decide what a later one can buy. OpenMetaScreen is a separate way in that opens a single
 * named screen, and the two writers print the tour's result.
 */
#include "app/meta_tour.hpp"

#include "app/front_end_pilot.hpp"
#include "app/match_driver.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_input.hpp"
#include "framework/local_clock.hpp"
#include "profile/setting_data.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/home/home_ui.hpp"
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
#include <stdexcept>
#include <utility>

namespace app {
namespace {

constexpr const char* TOUR_NAME = "Tour Player";

// The profile and settings as the tour reports them: one line per value.
std::map<std::string, std::string> Snapshot(const UserData& p) {
  // Ids 1, 2 and 3 become "[1,2,3]"; an empty list becomes "[]".
  auto list = [](const std::vector<std::int32_t>& ids) {
    std::string text;
    for (const auto id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return "[" + text + "]";
  };
  // The set of keys is fixed, which lets Visit look up a key of one snapshot in another with at().
  // The three switches come from SettingData and not from `p`, so they show the settings at the
  // moment of the call, whichever profile is passed in.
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

// A home screen that does not exist yet counts as not shown, so this can be polled from the first
// frame.
bool HomeShown() {
  const HomeUI* home = HomeUI::I();
  return home && home->main && home->main->IsOnInTree();
}

// Visits the meta-game as a finger does: every press goes through the interface's hit test
// (the home screen's own buttons, then each popup's), nothing calls the screens directly.
class Tour {
 public:
  Tour(engine::Engine& game, MatchDriver& driver)
      : game(game), canvas(driver.Scene().ui.Object()), pilot(game, canvas, passed) {}

  void Run(TourSummary& summary) {
    if (!pilot.RunUntil(HomeShown)) throw std::runtime_error("the tour never reached the home screen");
    Visit(summary, "DailyRewardPopup", [&] {
      Press("DailyButton");
      // Press throws on a button it cannot press, so Claim is tried only when there is something
      // to claim.
      if (DailyRewardPopup::CanClaim(UserData::Cache())) Press("Claim");
      Press("Close");
    });
    Visit(summary, "IdleRewardPopup", [&] {
      Press("IdleButton");
      Press("Claim");  // the claim closes it
    });
    Visit(summary, "SpinPopup", [&] {
      Press("SpinButton");
      // Only the free spin: a paid one is a video, not a claim.
      if (SpinPopup::CanSpinFree(UserData::Cache())) {
        Press("Spin");
        Seconds(4.0);
      }
      Press("Close");
    });
    Visit(summary, "ShopPopup", [&] {
      Press("ShopButton");
      // Pressed without looking at the coins; the snapshots around the visit show which purchases
      // went through.
      for (const char* buy : {"BuyHammer", "BuyMagnet", "BuyShield"}) Press(buy);
      Press("Close");
    });
    Visit(summary, "UpgradePopup", [&] {
      Press("UpgradeButton");
      for (const char* upgrade : {"UpgradeMagnet", "UpgradeShield", "UpgradeHammer"}) Press(upgrade);
      Press("Close");
    });
    Visit(summary, "SkinPopup", [&] { VisitSkins(); });
    Visit(summary, "RankingPopup", [&] {
      Press("RankingButton");
      Seconds(3.0);
      Press("TabHUNTING");
      Seconds(2.0);
      Press("Close");
    });
    // No Close here: the next visit's first press, EventShop, goes to whatever this one leaves on
    // screen, so keep the two together.
    Visit(summary, "EventNotificationPopup", [&] { Press("EventButton"); });
    Visit(summary, "EventShopPopup", [&] {
      Press("EventShop");
      Seconds(0.5);
      // The button names are built from the offers of the open popup, so skin 12 is bought with
      // "Buy12". Without an open shop the purchases are skipped, but Close is still pressed.
      if (const EventShopPopup* shop = Open<EventShopPopup>())
        for (const EventShopButtonInfo& offer : shop->buyButton) Press("Buy" + std::to_string(offer.skinId));
      Press("Close");
    });
    Visit(summary, "ChangeNamePopup", [&] {
      Press("NameButton");
      Seconds(0.5);
      // The text is put straight into the field, so this has to come before Confirm.
      if (ChangeNamePopup* popup = Open<ChangeNamePopup>()) popup->nameInput->SetValue(TOUR_NAME);  // the typing
      Press("Confirm");
    });
    Visit(summary, "SettingMenu", [&] {
      Press("SettingsButton");
      for (const char* name : {"Vibration", "Sound", "Music"}) Press(name);
      Press("Close");
    });
    if (!pilot.RunUntil(HomeShown)) throw std::runtime_error("the tour did not get back to the home screen");
    summary.steps.push_back({"Home", {}});
  }

 private:
  template <class F>
  void Visit(TourSummary& summary, std::string screen, F act) {
    // A copy made of strings, so it keeps the old values while the presses change the live
    // profile.
    const auto before = Snapshot(UserData::Cache());
    act();
    Seconds(0.5);  // the popup's close plays out
    TourStep step{std::move(screen), {}};
    // Changes come out in the map's key order, not in the order they happened. Coins going from
    // 500 to 300 give "coin: 500 -> 300", and an unchanged value adds nothing.
    for (const auto& [key, value] : Snapshot(UserData::Cache()))
      if (before.at(key) != value) step.changes.push_back(key + ": " + before.at(key) + " -> " + value);
    summary.steps.push_back(std::move(step));
  }

  void VisitSkins() {
    Press("SkinsButton");
    Seconds(0.5);
    SkinPopup* popup = Open<SkinPopup>();
    if (!popup) return;
    // The cheapest-first walk of the list: the first skin for sale that the coins reach is
    // tapped (shown), then bought. An entry scrolled out of sight is shown as a scroll would.
    const UserData& profile = UserData::Cache();
    for (const auto& entry : popup->skinAvatars) {
      const std::int32_t id = entry->Id;
      const std::int32_t price = SkinPopup::SkinPrice(id);
      // Passes over ids of 0 or below, owned skins, skins without a price and those the coins do
      // not reach. With 400 coins and unowned skins priced 0, 500 and 300 in list order, the third
      // is taken, and the loop ends after that one purchase.
      if (id <= 0 || profile.GetOwnedSkin(id) || price <= 0 || price > profile.coin) continue;
      const engine::Ref<engine::Button> avatar(entry->Object().Find<engine::Button>());
      // Goes to the pilot directly because a failed press is expected here: it returns false, and
      // the skin is then shown through the popup, where the tour's own Press would throw.
      if (!pilot.Press(avatar, ENTRY_WAIT_FRAMES)) popup->ShowSkin(id);
      Press("Buy");
      break;
    }
    Press("Close");
  }

  // A popup present in the tree need not be open, so every match is asked; null when none is open.
  template <class P>
  P* Open() const {
    std::vector<P*> found;
    canvas.FindAllInTree<P>(found);
    for (P* candidate : found)
      if (candidate->IsOpen()) return candidate;
    return nullptr;
  }

  // Turns the pilot's false into an exception, which ends the tour before later presses can act on
  // the wrong screen.
  void Press(const std::string& name) {
    if (!pilot.Press(name)) throw std::runtime_error("the tour could not press " + name);
  }
  // Waits on the engine's clock by running frames, so it can overshoot by up to one frame. With a
  // clock that moves 1/60 s a frame, 0.5 takes about 30 frames.
  void Seconds(double seconds) {
    const double end = game.GetClock().RealTime() + seconds;
    while (game.GetClock().RealTime() < end) game.RunFrame();
  }

  /// Frames the tour waits for a list entry to be tappable before it shows it another way.
  static constexpr int ENTRY_WAIT_FRAMES = 30;

  engine::Engine& game;
  engine::SceneObject& canvas;
  std::vector<std::string> passed;
  // Declared last because members are built in this order and the pilot is constructed from the
  // three above.
  FrontEndPilot pilot;
};

// Passes on only the folders and the seed; the clock offset is applied separately in RunMetaTour.
engine::EngineDefinition EngineOf(const RunnerDefinition& def) {
  engine::EngineDefinition engineDef;
  engineDef.dataFolder = def.dataDir;
  engineDef.assetFolder = def.assetsDir;
  engineDef.seed = def.seed;
  return engineDef;
}

}  // namespace

bool OpenMetaScreen(MatchDriver& driver, const std::string& name) {
  // Home first, laid out, so that a button popup grows out of its real button.
  engine::Engine& game = engine::Engine::Current();
  for (int i = 0; i < 2; ++i) game.RunFrame();
  HomeUI& home = driver.Scene().home;
  PopupManager& popups = driver.Scene().popups;
  const std::pair<const char*, MetaButton> buttons[] = {
      {"daily", MetaButton::Daily},     {"idle", MetaButton::Idle},       {"spin", MetaButton::Spin},
      {"upgrade", MetaButton::Upgrades}, {"ranking", MetaButton::Ranking}, {"skins", MetaButton::Skins},
      {"shop", MetaButton::Shop},       {"event", MetaButton::Event},     {"name", MetaButton::Name},
      {"settings", MetaButton::Settings}};
  // Names must match exactly, including case; the result is whatever the home screen's Open
  // reports.
  for (const auto& [screen, button] : buttons)
    if (name == screen) return home.metaPopups.Open(button);
  // Trails are a tab of the skins popup, so that popup is opened first and then switched. The
  // result is true only if the popup was found.
  if (name == "trails") {
    home.metaPopups.Open(MetaButton::Skins);
    SkinPopup* skins = driver.Scene().ui.Object().FindInTree<SkinPopup>(true);
    if (skins) skins->OnChangeTabClick();
    return skins;
  }
  if (name == "eventshop") return popups.Show<EventShopPopup>();
  return false;
}

TourSummary RunMetaTour(const RunnerDefinition& def) {
  TourSummary summary;
  std::map<std::string, std::string> last;
  std::filesystem::path folder;
  {
    // The inner scope destroys the driver and then this engine before a second engine opens the
    // same folder; `last` and `folder` are declared outside it to outlive them.
    engine::Engine game(EngineOf(def));
    // Set before the driver is built, so that whatever it reads from the local clock is already
    // shifted.
    Quilnar::LocalClock::SetOffsetHours(def.clockOffsetHours);
    MatchDriver driver(game);
    // Rankings, upgrades and events are offered after a first match: as the runner does, a
    // new player's profile gets one recorded, and home comes back as after a match.
    if (UserData& user = UserData::Cache(); user.startGameCount == 0) {
      RecordPlayedMatch(user);
      driver.Scene().home.Show();
      summary.profile = "one played match recorded";
    }
    Tour(game, driver).Run(summary);
    driver.Idle();
    // Taken after the idle frames, so a change made during them is part of what the saved profile
    // is compared with.
    last = Snapshot(UserData::Cache());
    // The folder is asked of the engine because def.dataDir may be empty, and the second engine
    // must open the one really used.
    folder = game.DataFolder();
  }
  summary.dataFolder = folder.string();
  RunnerDefinition again = def;
  again.dataDir = folder;
  engine::Engine reread(EngineOf(again));
  // Load is used here instead of Cache to get the stored profile; a single differing value makes
  // the result false.
  summary.savedProfileMatches = Snapshot(UserData::Load()) == last;
  return summary;
}

void WriteTourPlain(const TourSummary& summary, std::ostream& out) {
  out << "profile: " << summary.profile << "\n";
  for (const TourStep& step : summary.steps) {
    // A visit that changed nothing prints only its screen name.
    out << step.screen << "\n";
    for (const std::string& change : step.changes) out << "  " << change << "\n";
  }
  out << "saved profile read back: " << (summary.savedProfileMatches ? "matches" : "DIFFERS") << "\n"
      << "data folder: " << summary.dataFolder << "\n";
}

void WriteTourJson(const TourSummary& summary, std::ostream& out) {
  nlohmann::ordered_json json;
  json["profile"] = summary.profile;
  // Created up front so that the key holds an empty array even when there are no steps.
  json["screens"] = nlohmann::ordered_json::array();
  for (const TourStep& step : summary.steps) json["screens"].push_back({{"screen", step.screen}, {"changes", step.changes}});
  json["savedProfileMatches"] = summary.savedProfileMatches;
  json["dataFolder"] = summary.dataFolder;
  out << json.dump() << "\n";
}

}  // namespace app
