#pragma once

#include "config/item_setting_sheet.hpp"
#include "content/joystick_template.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "match/floating_joystick.hpp"
#include "match/input_manager.hpp"
#include "match_fixture.hpp"

namespace test {

/// A match with the in-match canvas, the floating joystick, the input manager, a button
/// in the bottom-left corner and a player's train standing at the origin.
class SteeringFixture : public MatchFixture {
 protected:
  /// The button's rectangle on the screen (pixels): x and y from 0 to 200.
  static constexpr float BUTTON_SIZE = 200.0f;

  SteeringFixture() {
    auto sheet = std::make_shared<ItemSettingSheet>();
    sheet->speedUpTime = 2.0f;
    sheet->speedUpTimeCooldown = 3.0f;
    sheet->speedUpItemTime = 4.0f;
    SheetDictionary<std::int32_t, ItemSettingSheet> rows;
    rows.Insert(0, sheet);
    ItemSettingSheet::SetDictionary(std::move(rows));

    engine::SceneObject& canvasObject = Scene().CreateObject("Canvas");
    canvasObject.Add<engine::Canvas>();
    stick = &Scene().Create(JoystickTemplate::Floating(), &canvasObject);
    engine::SceneObject& buttonObject = Scene().CreateObject("SkillButton", &canvasObject);
    engine::UiRect& rect = engine::UiRect::On(buttonObject);
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.SetPivot(glm::vec2(0.0f));
    rect.SetSize(glm::vec2(BUTTON_SIZE));
    buttonObject.Add<engine::Image>();
    buttonObject.Add<engine::Button>();

    engine::SceneObject& managerObject = Scene().CreateObject("InputManager");
    input = &managerObject.Add<InputManager>();
    input->joystick = stick;
    train = &MakeTrain({3, 2}, {0, 0, 0}, 0.0f, 0, true);
  }

  engine::InputQueue& Queue() { return engine::InputSystem::Of(Engine()).Queue(); }
  void Press(glm::vec2 at) {
    Queue().Push(engine::InputEvent::TouchDown(0, at));
    RunFrames(1);
  }
  void DragTo(glm::vec2 at) {
    Queue().Push(engine::InputEvent::TouchMove(0, at));
    RunFrames(1);
  }
  void Release(glm::vec2 at) {
    Queue().Push(engine::InputEvent::TouchUp(0, at));
    RunFrames(1);
  }
  void Tap(glm::vec2 at) {
    Press(at);
    Release(at);
  }
  /// Where the ring's centre shows on the screen.
  glm::vec2 RingCentre() const { return stick->background->LocalToScreen(glm::vec2(0.0f)); }
  bool RingShown() const { return stick->background->Object().IsOnInTree(); }

  FloatingJoystick* stick = nullptr;
  InputManager* input = nullptr;
  Train* train = nullptr;
};

}  // namespace test
