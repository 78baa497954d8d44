/*
 * Drives the touch joystick with simulated presses, drags and releases, and checks the train's
 * heading, its start on the first touch, the speed-up on a quick second touch and the place of the
 * ring. Timing links the cases: the joystick remembers its last release, and a following press is
 * judged by the time since then. Tests that loop over a table therefore wait 1.5 s between rows
 * where a leftover release could matter. A press on the button counts for none of this.
 */
#include "steering_fixture.hpp"

#include "engine/render/screen.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "profile/user_data.hpp"

#include <gtest/gtest.h>

namespace {

using test::SteeringFixture;

class InputManagerTest : public SteeringFixture {};

constexpr glm::vec2 FIELD{540.0f, 900.0f};  // the middle of the screen, off the button

TEST_F(InputManagerTest, ADragHeadsThePlayersTrainAlongTheFingerWithScreenUpAsWorldPlusZ) {
  // The heading is the drag's angle from screen up, clockwise: (100, 100) gives 45 degrees, and so
  // does (400, 400).
  const struct {
    glm::vec2 drag;  // pixels from the press
    float degrees;
  } cases[] = {
      {{0, 120}, 0.0f},     // up the screen: +z
      {{150, 0}, 90.0f},    // right: +x
      {{-150, 0}, -90.0f},  // left: -x
      {{0, -90}, 180.0f},   // down: -z
      {{100, 100}, 45.0f},  // and beyond the ring's edge it is only the direction that counts
      {{400, 400}, 45.0f},
      {{1, 1}, 90.0f},      // a deflection of 0.0001 or less leaves the heading (set to +x below)
  };
  for (const auto& c : cases) {
    // Gives each row the same starting heading of 90 degrees, which the tiny (1, 1) drag must
    // leave in place.
    train->ChangeDirect({1, 0, 0});
    Press(FIELD);
    EXPECT_TRUE(stick->Dragging());
    EXPECT_TRUE(RingShown());
    EXPECT_NEAR(RingCentre().x, FIELD.x, 1e-3f);
    EXPECT_NEAR(RingCentre().y, FIELD.y, 1e-3f);
    DragTo(FIELD + c.drag);
    EXPECT_NEAR(train->TargetDegrees, c.degrees, 1e-3f) << c.drag.x << "," << c.drag.y;
    // The input is capped at length 1 however far the finger goes; the margin is for rounding.
    EXPECT_LE(glm::length(stick->Input()), 1.0f + 1e-5f);
    Release(FIELD + c.drag);
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(stick->Input(), glm::vec2(0.0f));
    // Lets the release age past a second, so the next row's press is no quick second touch.
    RunSeconds(1.5);
  }
}

TEST_F(InputManagerTest, APressOnAButtonNeitherStartsTheTrainNorSteersTheFirstTouchOffItDoes) {
  input->WaitInput();
  Press({100, 100});
  DragTo({100, 300});
  EXPECT_TRUE(input->waitInput);
  EXPECT_FALSE(train->Started);
  EXPECT_FALSE(stick->Dragging());
  EXPECT_FALSE(RingShown());
  Release({100, 300});
  // Minus infinity means no release was recorded, so a button tap cannot be the first half of a
  // double touch.
  EXPECT_EQ(stick->LastTimePointerUp(), -std::numeric_limits<double>::infinity());

  // Off the button: the first touch heads the train to +z and starts it; the same touch
  // then steers, the ring under the finger being no interface.
  train->TargetDegrees = 45.0f;
  // The heading was put at 45 degrees so that the turn to 0 on this press can be seen.
  Press(FIELD);
  EXPECT_FALSE(input->waitInput);
  EXPECT_TRUE(train->Started);
  EXPECT_NEAR(train->TargetDegrees, 0.0f, 1e-4f);
  DragTo(FIELD + glm::vec2(100, 0));
  EXPECT_NEAR(train->TargetDegrees, 90.0f, 1e-3f);
}

TEST_F(InputManagerTest, WhileWaitingForTheFirstTouchTheJoystickIsIgnored) {
  input->WaitInput();
  RunFrames(1);
  // A drag that began before the wait keeps the joystick busy but does not steer.
  input->waitInput = false;
  Press(FIELD);
  // The finger is already down when the wait begins, so the drag below brings no new press that
  // could start the train.
  input->WaitInput();
  DragTo(FIELD + glm::vec2(150, 0));
  EXPECT_FALSE(train->Started);
  EXPECT_TRUE(input->waitInput);
}

TEST_F(InputManagerTest, AJoystickSwitchedOffMidDragLetsGo) {
  Press(FIELD);
  DragTo(FIELD + glm::vec2(150, 0));
  stick->Object().SetOn(false);
  RunFrames(1);
  stick->Object().SetOn(true);
  // The drag had turned the train to +x. From +z, any input left in the joystick would show as a
  // turn back.
  train->ChangeDirect({0, 0, 1});
  RunFrames(1);
  EXPECT_FALSE(stick->Dragging());
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(RingShown());
  EXPECT_NEAR(train->TargetDegrees, 0.0f, 1e-4f);
  // Being switched off is not a release, so the next touch has no earlier one to pair with.
  EXPECT_EQ(stick->LastTimePointerUp(), -std::numeric_limits<double>::infinity());
}

class QuickTapTest : public SteeringFixture {
 protected:
  // A speed-up by touch needs both a running match and a moving train.
  void StartMatch() {
    gm->Stage = GameState::Running;
    train->ChangeDirect({0, 0, 1});
  }
};

TEST_F(QuickTapTest, AFirstTouchInTheFirstSecondIsNoQuickSecondTouch) {
  StartMatch();
  // Within the first second, a last release stored as time 0 would look recent; minus infinity
  // does not.
  ASSERT_LT(Clock().RealTime(), 1.0);
  Tap(FIELD);
  EXPECT_EQ(gm->UserSpeedUp, 0);
  EXPECT_TRUE(train->CanSpeedUp());
}

TEST_F(QuickTapTest, ASecondTouchWithinASecondOfTheReleaseFiresTheSpeedUp) {
  const glm::vec2 BUTTON{100, 100};
  const struct {
    const char* name;
    std::vector<glm::vec2> taps;
    std::vector<double> gaps;  // seconds from each release to the next press
    float cooldown;
    bool running;
    int speedUps;
  } cases[] = {
      {"two quick touches", {FIELD, FIELD}, {0.5}, 3.0f, true, 1},
      {"too slow", {FIELD, FIELD}, {1.1}, 3.0f, true, 0},
      {"a third during the cooldown", {FIELD, FIELD, FIELD}, {0.5, 0.5}, 3.0f, true, 1},
      {"a third after the cooldown", {FIELD, FIELD, FIELD}, {0.9, 0.9}, 0.0f, true, 2},
      {"a button tap first", {BUTTON, FIELD}, {0.5}, 3.0f, true, 0},
      {"not running", {FIELD, FIELD}, {0.5}, 3.0f, false, 0},
  };
  RunSeconds(1.5);
  for (const auto& c : cases) {
    // Copies the present row, so values other than the two changed below are kept.
    auto sheet = std::make_shared<ItemSettingSheet>(*ItemSettingSheet::Get(0, DefaultReturnKind::Exception));
    sheet->speedUpTime = 0.5f;
    sheet->speedUpTimeCooldown = c.cooldown;
    SheetDictionary<std::int32_t, ItemSettingSheet> rows;
    rows.Insert(0, sheet);
    ItemSettingSheet::SetDictionary(std::move(rows));
    gm->Stage = c.running ? GameState::Running : GameState::Prepare;
    train->ChangeDirect({0, 0, 1});
    // Clears the lock of the previous row. It lasts boost plus cooldown, 0.5 + 3 = 3.5 s, longer
    // than the pause between rows.
    train->speedUpEndTime = 0.0;
    gm->UserSpeedUp = 0;
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
      // With no cooldown the lock is 0.5 s, so a third touch 0.9 s later boosts again; with 3 s it
      // is refused.
      if (i > 0) RunSeconds(c.gaps[i - 1]);
      Tap(c.taps[i]);
    }
    EXPECT_EQ(gm->UserSpeedUp, c.speedUps) << c.name;
    if (c.speedUps > 0) {
      EXPECT_FALSE(train->CanSpeedUp()) << c.name;
    }
    RunSeconds(1.5);
  }
}

TEST_F(QuickTapTest, AStandingTrainIsNotBoostedNorCounted) {
  gm->Stage = GameState::Running;
  RunSeconds(1.5);
  // Ends the wait by hand, so the taps do not start the train as a first touch would.
  input->waitInput = false;
  Tap(FIELD);
  RunSeconds(0.2);
  Tap(FIELD);
  EXPECT_EQ(gm->UserSpeedUp, 0);
  EXPECT_FALSE(train->Started);
}

class FloatingRingTest : public SteeringFixture {};

TEST_F(FloatingRingTest, AQuickSecondTouchInTheMiddleComesBackWhereTheRingWas) {
  const struct {
    const char* name;
    glm::ivec2 screen;
    glm::vec2 first;
    double gap;
    bool reused;
  } cases[] = {
      {"middle, 0.2 s", {1080, 1920}, {540, 900}, 0.2, true},
      {"edge, 0.2 s", {1080, 1920}, {100, 900}, 0.2, false},
      {"middle, 0.3 s", {1080, 1920}, {540, 900}, 0.3, false},
      {"middle of a smaller screen", {720, 1280}, {360, 600}, 0.2, true},
      {"left of the middle of a larger screen", {1440, 2560}, {504, 1200}, 0.2, true},
  };
  for (const auto& c : cases) {
    engine::Screen::Of(Engine()).SetSize(c.screen.x, c.screen.y);
    RunSeconds(1.5);
    Tap(c.first);
    // One frame of the gap is left to the touches themselves: for 0.2 s the wait here is about
    // 0.183 s.
    RunSeconds(c.gap - 1.0 / 60.0);
    // Far from the first touch, at (918, 576) on a 1080 by 1920 screen, so the ring's centre tells
    // which of the two was used.
    const glm::vec2 second = glm::vec2(c.screen) * glm::vec2(0.85f, 0.3f);
    Press(second);
    const glm::vec2 expected = c.reused ? c.first : second;
    EXPECT_NEAR(RingCentre().x, expected.x, 0.5f) << c.name;
    EXPECT_NEAR(RingCentre().y, expected.y, 0.5f) << c.name;
    Release(second);
  }
}

TEST_F(InputManagerTest, TheBackKeyRaisesTheHeadOnlyForTheDeveloperName) {
  const struct {
    std::string name;
    int raise;
  } cases[] = {{Quilnar::HoTroAnGian::TEN_AN_GIAN(), 1}, {"Player123", 0}, {"q7rw!2mz", 0}};
  for (const auto& c : cases) {
    UserData::Cache().name = c.name;
    // Read for each row, because a raise from an earlier row stays.
    const int before = train->Level();
    Queue().PressKey(engine::Key::Escape);
    RunFrames(2);
    EXPECT_EQ(train->Level(), before + c.raise) << c.name;
  }
}

}  // namespace
