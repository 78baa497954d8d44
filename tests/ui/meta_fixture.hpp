#pragma once

#include "config/cube_resource.hpp"
#include "config/deserializer.hpp"
#include "config/serializable_set.hpp"
#include "content/game_resources.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "framework/local_clock.hpp"
#include "profile/user_data.hpp"
#include "sdk/analytics_sdk.hpp"
#include "services/analytics_manager.hpp"
#include "services/profile_links.hpp"
#include "tests/support/json_lines.hpp"
#include "tests/ui/ui_fixture.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/framework/ui_manager.hpp"
#include "engine/ui/canvas.hpp"

#include <chrono>
#include <string>
#include <vector>

namespace test {

/// The interface with the shipped sheets, the catalogs' skin and trail counts, analytics,
/// an initialised profile and a local clock that stands still at `now` unless moved.
class MetaFixture : public UiFixture {
 protected:
  MetaFixture() {
    Deserializer::Deserialize(SerializableSet::Load(SourceDir() / SerializableSet::ASSET_PATH));
    FillCubeResource(*cubes, {});
    cubes->InitSingleton();
    WireProfileCounts();
    ProfileLinks::ConnectAnalytics();
    Scene().CreateObject("AnalyticsManager").Add<AnalyticsManager>();
    Quilnar::LocalClock::SetSource([this] { return now; });
    GameSettingSheet setting;
    setting.levelTime = 150;
    UserData::Cache().Init(setting);
    Ui();
  }

  UserData& Profile() { return UserData::Cache(); }
  /// Moves the local clock on (or back, with a negative span).
  void Pass(std::chrono::seconds span) { now = now + std::chrono::duration_cast<Quilnar::TickSpan>(span); }
  /// Local-clock ticks `span` before now.
  std::int64_t Ago(std::chrono::seconds span) const {
    return (now - std::chrono::duration_cast<Quilnar::TickSpan>(span)).Ticks();
  }

  /// Opens a button popup of type T from a template registered for it, and lets its show end.
  template <class T>
  T& OpenFrom(const engine::Template<T>& tpl) {
    engine::Button& home = HomeButton();
    Ui().popups.AddButtonPopup(tpl, home);
    T* popup = Ui().popups.ShowBP<T>();
    EXPECT_NE(popup, nullptr);
    RunRealSeconds(0.4);
    return *popup;
  }
  template <class T>
  T& Open(const engine::Template<T>& tpl) {
    Ui().popups.Add(tpl);
    T* popup = Ui().popups.Show<T>();
    EXPECT_NE(popup, nullptr);
    RunRealSeconds(0.4);
    return *popup;
  }

  /// Presses the named button under `root` through the interface's hit test: a finger
  /// down and up at its centre. False when no such button is on.
  bool Press(engine::SceneObject& root, const std::string& name) {
    engine::Button* button = FindButton(root, name);
    return button && Tap(*button);
  }
  /// Taps the button's centre; false when it is switched off.
  bool Tap(engine::Button& button) {
    if (!button.Object().IsOnInTree()) return false;
    const glm::vec2 at = button.Object().Find<engine::UiRect>()->ScreenRect().Center();
    engine::InputSystem::Of(Engine()).Queue().Tap(at);
    RunFrames(2);
    return true;
  }
  static engine::Button* FindButton(engine::SceneObject& root, const std::string& name) {
    std::vector<engine::Button*> buttons;
    root.FindAllInTree<engine::Button>(buttons);
    for (engine::Button* b : buttons)
      if (b->Object().Name() == name && b->Object().IsOnInTree()) return b;
    return nullptr;
  }
  static std::string LabelOf(engine::SceneObject& root, const std::string& name) {
    std::vector<engine::Text*> texts;
    root.FindAllInTree<engine::Text>(texts, true);
    for (engine::Text* t : texts)
      if (t->Object().Name() == name) return t->GetText();
    return "<no " + name + ">";
  }

  /// The parameters of every analytics event `name` sent so far.
  std::vector<nlohmann::json> Events(const std::string& name) {
    RunFrames(20);
    std::vector<nlohmann::json> found;
    for (const auto& line : ReadJsonLines(sdk::AnalyticsSdk::Of(Engine()).EventsFile()))
      if (line["event"] == name) found.push_back(line["parameters"]);
    return found;
  }
  /// The "resources" coin events' reasons, in order.
  std::vector<std::string> CoinReasons() {
    std::vector<std::string> reasons;
    for (const auto& p : Events("resources")) reasons.push_back(p["r_w"]);
    return reasons;
  }
  std::string Toast() { return Ui().ui.toastText->Object().IsOn() ? Ui().ui.toastText->GetText() : ""; }

  engine::Button& HomeButton() {
    if (!homeButton) {
      engine::SceneObject& screens = *Ui().canvas.Object().Child(0);
      homeButton = AddButton(*kit, screens, "HomeButton", "Home", {-300.0f, -600.0f}, {160.0f, 160.0f},
                             UI_BUTTON_BLUE);
    }
    return *homeButton;
  }

  Quilnar::DateTime now{2027, 1, 2, 12, 0, 0};
  std::shared_ptr<CubeResource> cubes = std::make_shared<CubeResource>();
  engine::Ref<engine::Button> homeButton;
};

}  // namespace test
