#pragma once

#include "config/serializable_set.hpp"
#include "content/match_scene.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "profile/user_data.hpp"
#include "sdk/ads_sdk.hpp"
#include "services/audio_manager.hpp"
#include "tests/support/engine_fixture.hpp"
#include "ui/framework/ui_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

/// The game's scene as a launch builds it, home on screen, with a named click sound so
/// that presses can be heard. `Press` taps a button by its object's name as a finger does.
class HomeFixture : public EngineFixture {
 public:
  using EngineFixture::Clock;
  using EngineFixture::Engine;
  using EngineFixture::RunFrames;

  /// `fillRate`: the share of ad loads that find an ad (0: no video ever).
  explicit HomeFixture(std::function<void(UserData&)> profile = {}, bool launchLoading = false,
                       double fillRate = 1.0) {
    sdk::AdsSdk::Of(Engine()).SetFillRate(fillRate);
    if (profile) {
      UserData& user = UserData::Load();
      profile(user);
      user.Save();
    }
    scene = std::make_unique<MatchScene>(BuildMatchScene(
        Scene(), std::make_shared<SerializableSet>(SerializableSet::Load(SourceDir() / SerializableSet::ASSET_PATH))));
    if (launchLoading) AddLaunchLoading(Scene());
    scene->audio.buttonClick = engine::AudioClip::FromSamples("buttonClick", std::vector<std::int16_t>(100), 1000, 1);
    RunFrames(2);
  }

  engine::SceneObject& CanvasRoot() { return scene->ui.Object(); }

  engine::Button* Find(const std::string& name) {
    std::vector<engine::Button*> buttons;
    CanvasRoot().FindAllInTree<engine::Button>(buttons);
    for (engine::Button* button : buttons)
      if (button->Object().Name() == name) return button;
    return nullptr;
  }

  /// Waits (up to 10 s) until the button is up and still, then taps it through the input queue.
  void Press(const std::string& name) {
    engine::Button* button = nullptr;
    engine::Rect last{};
    int still = 0;
    for (int i = 0; i < 600 && still < 2; ++i) {
      RunFrames(1);
      button = Find(name);
      if (!button || !button->TakesPart()) continue;
      const engine::Rect now = button->Object().Find<engine::UiRect>()->ScreenRect();
      still = now == last ? still + 1 : 0;
      last = now;
    }
    ASSERT_GE(still, 2) << name << " never came up to be pressed";
    const glm::vec2 at = last.Center();
    engine::InputQueue& queue = engine::InputSystem::Of(Engine()).Queue();
    const std::uint64_t frame = Clock().FrameCount();
    queue.Push(engine::InputEvent::MouseDown(at), frame + 1);
    queue.Push(engine::InputEvent::MouseUp(at), frame + 2);
    RunFrames(3);
  }

  std::size_t Clicks() {
    std::size_t n = 0;
    for (const auto& r : engine::AudioSystem::Of(Engine()).Silent()->Records()) n += r.Name() == "buttonClick";
    return n;
  }

  void RunUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !condition(); ++i) RunFrames(1);
  }

  std::unique_ptr<MatchScene> scene;
};

}  // namespace test
