#pragma once

#include "content/hud_templates.hpp"
#include "content/interface_templates.hpp"
#include "content/ui_kit.hpp"
#include "engine/render/camera.hpp"
#include "tests/match/match_fixture.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <memory>

namespace test {

/// A headless match without an arena (trains built by hand) under the in-match display
/// as the game authors it, on the main canvas, seen by a camera looking down at the
/// origin from the south.
class HudFixture : public MatchFixture {
 protected:
  HudFixture() {
    Scene().Destroy(ui->Object());  // the bare display of the match fixture
    RunFrames(1);
    BuildInterface(Scene(), kit);
    engine::SceneObject& canvas = *Scene().FindByName("Canvas");
    ui = &BuildInGameUI(canvas, kit);
    engine::SceneObject& eye = Scene().CreateObject("Camera");
    camera = &eye.Add<engine::Camera>();
    eye.GetTransform().SetPosition({0.0f, 20.0f, -12.0f});
    eye.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    RunFrames(1);
  }

  std::shared_ptr<UiKit> kit = std::make_shared<UiKit>();
  engine::Camera* camera = nullptr;
};

}  // namespace test
