/*
 * Checks the accessibility switches from the settings menu down to what is drawn: cube colours and
 * pictures, label sizes and camera shake. ShownBy takes a snapshot of a cube, and ExpectOrdinary
 * and ExpectAccessible compare it with the looks for LEVEL. One fixture starts with the switches
 * off and flips them by menu or setter; the other fills the store first, so the game comes up in
 * the changed looks. The large print tests measure painted pixels, because a font size alone does
 * not tell whether a text fits.
 */
#include "content/cube_looks.hpp"
#include "content/value_looks.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/text_painter.hpp"
#include "engine/ui/text.hpp"
#include "match/body_cube.hpp"
#include "match/camera_manager.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "profile/accessibility_settings.hpp"
#include "tests/ui/home_fixture.hpp"
#include "ui/framework/large_print.hpp"
#include "ui/hud/in_game_rank_row.hpp"
#include "ui/hud/in_game_ui.hpp"
#include "ui/meta/setting_menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int LEVEL = 3;  // shows "16"

// What a cube shows: its colour, the picture under it, and the picture of its number.
struct Shown {
  engine::Color colour;
  std::string picture;
  std::string number;
};

// A body without a main texture gives an empty picture name, which ExpectOrdinary counts as plain.
// The number's material must have a texture, as its name is read directly.
Shown ShownBy(const BodyCube& cube) {
  const auto look = cube.changeColorRenderer->CommonMaterial();
  const auto picture = look->MainTexture();
  return {look->MainColor(), picture ? picture->Name() : "", cube.numberRenderer->CommonMaterial()->MainTexture()->Name()};
}

// Runs a frame before handing the cube out, so its looks are read after an update. The cast to a
// reference throws if the pool returns another kind of cube, which fails the test there.
BodyCube& SpawnBody(test::HomeFixture& f) {
  auto& cube = f.scene->cubes.SpawnCube(LEVEL, 0, false, {3.0f, 0.0f, 3.0f}, glm::quat(1, 0, 0, 0));
  f.RunFrames(1);
  return dynamic_cast<BodyCube&>(cube);
}

float ScoreSize(test::HomeFixture& f) { return f.scene->inGame.rankRows.front()->scoreText->FontSize(); }

void ExpectOrdinary(const Shown& s) {
  EXPECT_EQ(s.colour, ValueColor(LEVEL));
  EXPECT_EQ(s.picture, "") << "the default skin's body is plain";
  EXPECT_EQ(s.number, "Number_16");
}

void ExpectAccessible(const Shown& s) {
  EXPECT_EQ(s.colour, SafeValueColor(LEVEL));
  EXPECT_EQ(s.picture, "ValuePattern" + std::to_string(static_cast<int>(ValuePatternOf(LEVEL))));
  EXPECT_EQ(s.number, "NumberLarge_16");
}

class AccessibilityMenuTest : public test::HomeFixture {
 protected:
  void OpenSettings() {
    Press("SettingsButton");
    RunRealSeconds(0.4);
  }
  // Counts frames of 1/30 s instead of reading the clock, so 0.4 s is about 12 frames, the same
  // wait the stored-looks test writes as RunFrames(12).
  void RunRealSeconds(double s) {
    for (double t = 0; t < s; t += 1.0 / 30.0) RunFrames(1);
  }
};

TEST_F(AccessibilityMenuTest, EachSwitchIsStoredAndRepaintsWhatIsOutAtOnceAndBack) {
  // The same cube is kept through the whole test, so the checks prove that a cube already out is
  // repainted, not merely that new ones spawn in the new looks.
  BodyCube& cube = SpawnBody(*this);
  const float ordinarySize = ScoreSize(*this);
  ExpectOrdinary(ShownBy(cube));
  OpenSettings();
  Press("ColorBlindCubes");
  EXPECT_TRUE(AccessibilitySettings::ColorBlindCubes());
  EXPECT_EQ(ShownBy(cube).colour, SafeValueColor(LEVEL)) << "the cube out repaints at once";
  EXPECT_EQ(ShownBy(cube).number, "Number_16") << "one switch, one change";
  Press("LargeNumbers");
  EXPECT_TRUE(AccessibilitySettings::LargeNumbers());
  ExpectAccessible(ShownBy(cube));
  EXPECT_GT(ScoreSize(*this), ordinarySize) << "the leaderboard's values grow too, though hidden at home";
  Press("ReducedMotion");
  EXPECT_TRUE(AccessibilitySettings::ReducedMotion());

  // A second press on the same three switches turns them off again, and the cube and the label
  // size must return exactly to the values seen at the start.
  for (const char* name : {"ColorBlindCubes", "LargeNumbers", "ReducedMotion"}) Press(name);
  ExpectOrdinary(ShownBy(cube));
  EXPECT_EQ(ScoreSize(*this), ordinarySize);
  EXPECT_FALSE(AccessibilitySettings::ColorBlindCubes() || AccessibilitySettings::LargeNumbers() ||
               AccessibilitySettings::ReducedMotion());
}

// A kill by the player gives the camera a short shake, unless the player asked for reduced
// motion; either way the kill counts and the camera ends where it was.
TEST_F(AccessibilityMenuTest, APlayersKillShakesTheCameraOnlyWithoutReducedMotion) {
  scene->cameras.SwitchGameCam(nullptr);
  engine::Camera& cam = *scene->cameras.GameCam();
  // Taken once, before both passes, so the reduced motion pass would also notice any turn left
  // over from the shake before it.
  const glm::quat rest = cam.GetTransform().LocalRotation();
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "ordinary motion");
    AccessibilitySettings::SetReducedMotion(reduced);
    const int kills = scene->game.KillNumber;
    scene->game.OnIKillTrain();
    EXPECT_EQ(scene->game.KillNumber, kills + 1);
    EXPECT_EQ(scene->cameras.Shaking(), !reduced);
    RunFrames(3);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so an
    // unturned camera gives 0 here. The absolute value is needed because q and -q are the same
    // rotation. A turn of 1 degree gives about 0.00004, well over the 0.000001 limit.
    const float turned = 1.0f - std::abs(glm::dot(cam.GetTransform().LocalRotation(), rest));
    if (reduced) {
      EXPECT_LT(turned, 1e-6f) << "still";
    } else {
      EXPECT_GT(turned, 1e-6f) << "shaking";
    }
    // Gives the shake time to end; after it the rotation must match the resting one within the
    // same tolerance.
    RunFrames(30);
    EXPECT_NEAR(glm::dot(cam.GetTransform().LocalRotation(), rest), 1.0f, 1e-6f);
  }
  scene->cameras.SwitchHomeCam();
}

// The width the longest value ("8192", the widest digits' worth of a value's text) takes
// when a label prints it at `size`, in canvas units.
int InkWidth(engine::Engine& engine, const std::string& font, float size, const std::string& text = "8192") {
  engine::PaintedText what;
  what.text = text;
  what.font = font;
  what.width = 1024;
  what.height = 512;
  what.fill = 1.0f;
  what.pixelSize = static_cast<int>(size);
  what.outlinePixels = 0;
  const auto picture = engine::PaintText(engine::FontLibrary::Of(engine), what, "measure");
  // Scans column by column and leaves a column at its first pixel with alpha above 0.3, so faint
  // edge pixels do not widen the result. Both ends count: ink from column 100 to column 299 is 200
  // wide.
  int first = picture->Width(), last = -1;
  for (int x = 0; x < picture->Width(); ++x)
    for (int y = 0; y < picture->Height(); ++y)
      if (picture->GetPixel(x, y).a > 0.3f) {
        first = std::min(first, x);
        last = std::max(last, x);
        break;
      }
  return last - first + 1;
}

TEST_F(AccessibilityMenuTest, EveryLargePrintLabelStillHoldsTheLongestValue) {
  AccessibilitySettings::SetLargeNumbers(true);
  // The switch is set in code here and not through the menu, so the labels are brought up to date
  // before their sizes are read.
  LargePrint::ApplyAll(Scene());
  const std::vector<LargePrint*> labels = Scene().FindAllByType<LargePrint>(true);
  ASSERT_GE(labels.size(), 5u) << "the leaderboard's rows at least";
  for (LargePrint* print : labels) {
    if (!print->Object().Find<engine::Text>()) continue;  // a panel that widens for its labels
    const engine::Text& label = *print->Object().Find<engine::Text>();
    SCOPED_TRACE(print->Object().Name());
    // A label whose normal size is 40 must come out above 50, yet "8192" must still fit its box.
    EXPECT_GT(label.FontSize(), print->normalSize * 1.25f) << "clearly larger";
    EXPECT_LE(InkWidth(Engine(), label.Font(), label.FontSize()), label.GetRectTransform().Size().x)
        << label.Font() << " at " << label.FontSize();
  }
}

// In large print a leaderboard row's longest name (a new player's, cut to the row's length)
// and its longest value, both in ink, keep apart: the larger value grows leftward into the
// name's room.
TEST_F(AccessibilityMenuTest, ALeaderboardRowsLongestValueKeepsClearOfItsLongestName) {
  const std::string name = std::string("Player888888").substr(0, InGameRankRow::NAME_LENGTH);
  AccessibilitySettings::SetLargeNumbers(true);
  LargePrint::ApplyAll(Scene());
  for (const auto& row : scene->inGame.rankRows) {
    const engine::Text& shown = *row->nameText;
    const engine::Text& score = *row->scoreText;
    // The name is measured from the left edge of its box and the value back from the right edge of
    // its own. With a value box at 100, 120 wide, and 90 of ink, the value starts at 130, and the
    // name must end before that.
    const float nameEnd = shown.GetRectTransform().CanvasRect().x +
                          static_cast<float>(InkWidth(Engine(), shown.Font(), shown.FontSize(), name));
    const engine::Rect box = score.GetRectTransform().CanvasRect();
    const float valueStart = box.x + box.width - static_cast<float>(InkWidth(Engine(), score.Font(), score.FontSize()));
    EXPECT_LT(nameEnd, valueStart) << "name " << shown.FontSize() << ", value " << score.FontSize();
  }
}

// The switches as a restart finds them in the store: the game starts in their looks.
class StoredAccessibilityTest : public test::HomeFixture {
 protected:
  // Reduced motion is deliberately not set, so the test can tell a menu that reads each switch
  // from one that shows them all on.
  StoredAccessibilityTest()
      : HomeFixture([](UserData&) {
          AccessibilitySettings::SetColorBlindCubes(true);
          AccessibilitySettings::SetLargeNumbers(true);
        }) {}
};

TEST_F(StoredAccessibilityTest, TheGameStartsInTheStoredLooksAndTheMenuShowsThemOn) {
  ExpectAccessible(ShownBy(SpawnBody(*this)));
  EXPECT_EQ(ScoreSize(*this), 52.0f);
  Press("SettingsButton");
  RunFrames(12);
  std::vector<SettingMenu*> menus;
  CanvasRoot().FindAllInTree<SettingMenu>(menus);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(menus[0]->colorBlindToggle->isOn);
  EXPECT_TRUE(menus[0]->largeNumbersToggle->isOn);
  EXPECT_FALSE(menus[0]->reducedMotionToggle->isOn);
  EXPECT_TRUE(menus[0]->vibrationToggle->isOn) << "the sound and vibration switches are as they were";
}

}  // namespace
