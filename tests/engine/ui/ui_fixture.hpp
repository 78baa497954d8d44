#pragma once

#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>

namespace test {

/// A headless engine with one canvas on the default 1080 x 1920 screen (scale 1), and
/// helpers that build elements and press them through the scripted input.
class UiFixture : public EngineFixture {
 protected:
  UiFixture() : canvas(Scene().CreateObject("Canvas").Add<engine::Canvas>()) {}

  engine::UiRect& MakeRect(const std::string& name, engine::SceneObject* parent, glm::vec2 at,
                                  glm::vec2 size) {
    engine::SceneObject& object = Scene().CreateObject(name, parent ? parent : &canvas.Object());
    auto& rect = object.Add<engine::UiRect>();
    rect.SetSizeOffset(size);
    rect.SetAnchoredPosition(at);
    return rect;
  }
  engine::Image& MakeImage(const std::string& name, engine::SceneObject* parent, glm::vec2 at, glm::vec2 size) {
    return MakeRect(name, parent, at, size).Object().Add<engine::Image>();
  }
  /// A button with its image, counting its clicks in `clicks`.
  engine::Button& MakeButton(const std::string& name, engine::SceneObject* parent, glm::vec2 at, glm::vec2 size,
                             int& clicks) {
    engine::SceneObject& object = MakeImage(name, parent, at, size).Object();
    auto& button = object.Add<engine::Button>();
    button.OnClick().Add([&clicks] { ++clicks; });
    return button;
  }

  engine::InputQueue& Queue() { return engine::InputSystem::Of(Engine()).Queue(); }
  engine::UiSystem& Ui() { return engine::UiSystem::Of(Engine()); }
  /// A finger down and up at a screen point, and the frames to see it through.
  void Tap(glm::vec2 at) {
    Queue().Tap(at);
    RunFrames(2);
  }
  static glm::vec2 CentreOf(const engine::UiRect& rect) { return rect.ScreenRect().Center(); }
  static glm::vec2 CentreOf(const engine::Component& c) {
    return CentreOf(*c.Object().Find<engine::UiRect>());
  }

  engine::Canvas& canvas;
};

}  // namespace test
