/*
 * Drives an on/off switch through simulated taps and checks its state, its picture and its
 * callback together. A tap goes from the input queue to the button, whose click flips the toggle;
 * the toggle then swaps the texture on the image beside it and reports the new value. Setting the
 * state from code takes the same picture path but skips the callback. The toggle relies on a
 * button on its own object and logs an error without one.
 */
#include "framework/swap_image_toggle.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/support/engine_fixture.hpp"

#include <vector>

namespace {

using Quilnar::SwapImageToggle;

class SwapImageToggleTest : public test::EngineFixture {
 protected:
  SwapImageToggleTest() {
    engine::SceneObject& root = Scene().CreateObject("Canvas");
    root.Add<engine::Canvas>();
    switchObject = &Scene().CreateObject("SoundSwitch", &root);
    // The tap lands by position, so the switch needs an area of its own around the screen's
    // centre.
    engine::UiRect::On(*switchObject).SetSizeOffset({200, 100});
    image = &switchObject->Add<engine::Image>();
    button = &switchObject->Add<engine::Button>();
  }
  void Click() {  // the switch sits at the screen's centre
    engine::InputSystem::Of(Engine()).Queue().Tap({540, 960});
    // The tap is only queued until frames run, so checks made before this would still see the old
    // state.
    RunFrames(2);
  }

  std::shared_ptr<engine::Texture> on = engine::Texture::Create("switch_on", 120, 60);
  std::shared_ptr<engine::Texture> off = engine::Texture::Create("switch_off", 120, 60);
  engine::SceneObject* switchObject = nullptr;
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(SwapImageToggleTest, EachClickFlipsSwapsThePictureAndCallsBack) {
  // Built the way a template builds it: fields set before the component is created.
  engine::Template<SwapImageToggle> tpl("Switch", [&](engine::SceneObject& root) -> SwapImageToggle& {
    engine::UiRect::On(root).SetSizeOffset({200, 100});
    root.Add<engine::Image>();
    root.Add<engine::Button>();
    auto& toggle = root.Add<SwapImageToggle>();
    toggle.onImage = on;
    toggle.offImage = off;
    return toggle;
  });
  // Both switches would cover the tapped point, so leaving this one on could take the clicks meant
  // for the toggle under test.
  switchObject->SetOn(false);  // the fixture's own switch stays out of the way
  SwapImageToggle& toggle = Scene().Create(tpl, Scene().FindByName("Canvas"));
  engine::Image& shown = *toggle.Object().Find<engine::Image>();
  EXPECT_TRUE(toggle.isOn);
  EXPECT_EQ(shown.Picture(), on) << "created on, it shows the on picture";

  std::vector<bool> heard;
  toggle.onValueChanged = [&](bool value) { heard.push_back(value); };
  const struct {
    bool isOn;
    // Refers to the fixture's own texture pointers, which outlive this table.
    const std::shared_ptr<engine::Texture>& picture;
  } afterClick[] = {{false, off}, {true, on}, {false, off}};
  for (const auto& expected : afterClick) {
    Click();
    EXPECT_EQ(toggle.isOn, expected.isOn);
    EXPECT_EQ(shown.Picture(), expected.picture);
  }
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));

  toggle.SetIsOn(true);  // a stored setting shown without calling back
  EXPECT_EQ(shown.Picture(), on);
  // Still the three values from the clicks, although the state went from off to on.
  EXPECT_EQ(heard.size(), 3u);

  toggle.Object().Find<engine::Button>()->SetInteractable(false);
  Click();
  EXPECT_TRUE(toggle.isOn) << "a button that cannot be pressed does not flip";
}

TEST_F(SwapImageToggleTest, StartsOffWhenSoAndNeedsAButton) {
  // Added before its pictures are set, the reverse of the template case, so there is nothing to
  // show until SetIsOn applies the off picture.
  auto& toggle = switchObject->Add<SwapImageToggle>();
  EXPECT_EQ(image->Picture(), nullptr) << "no pictures given yet";
  toggle.onImage = on;
  toggle.offImage = off;
  toggle.SetIsOn(false);
  EXPECT_EQ(image->Picture(), off);
  Click();
  EXPECT_EQ(image->Picture(), on);
  EXPECT_TRUE(toggle.isOn);

  // Destroys the component alone. The button stays alive, which lets its listener count show that
  // the toggle removed its own handler.
  Scene().Destroy(toggle);
  RunFrames(1);
  EXPECT_EQ(button->OnClick().Count(), 0u) << "a destroyed switch stops listening";

  engine::LogCapture log;
  Scene().CreateObject("Bare").Add<SwapImageToggle>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Bare' has no button"));
}

}  // namespace
