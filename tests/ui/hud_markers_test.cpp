/*
 * Checks the markers that tie screen positions to things in the scene: train indicators, emoji
 * bubbles and the boss warning. PlaceMarker, the placement rule, is tested first on plain screen
 * points without any scene. The other tests build trains or a boss, let the display choose or
 * receive targets, run a frame or more so the markers move, and compare them with the border or
 * with a projection through the fixture's camera. Bubbles and the boss warning are borrowed from a
 * pool, so their return is checked as well.
 */
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "match/big_cube_boss.hpp"
#include "match/head_cube.hpp"
#include "tests/ui/hud_fixture.hpp"
#include "ui/hud/big_cube_boss_warning.hpp"
#include "ui/hud/emoji_ui.hpp"
#include "ui/hud/screen_marker.hpp"
#include "ui/hud/train_indicator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The gap between two turns in degrees, whichever way round they are written.
float TurnGap(float a, float b) {
  // Whole turns drop out first, then the shorter way round is taken. For 350 and 10 the difference
  // is 340, so the gap is 20; for 270 and -90 it is 0.
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// On a 1080 × 1920 screen, with the indicators' margins.
TEST(PlaceMarker, OverTheTargetInViewOnTheBorderTowardItOtherwise) {
  // In `p`, x and y are screen pixels and z is the depth: negative behind the camera, zero in its
  // plane. Arrow turns are 180 for down, -90 for right and 90 for left.
  struct Case {
    const char* name;
    glm::vec3 p;
    bool keep, onScreen;
    glm::vec2 position;
    float degrees;
  };
  // With side margins of 70 the border lies at x = 70 and at 1080 - 70 = 1010; the bottom band
  // ends at y = 250. A point behind the camera is mirrored, so x = 840, right of the centre at
  // 540, leads to the left border.
  const Case cases[] = {
      {"in view", {300.0f, 700.0f, 10.0f}, false, true, {300.0f, 700.0f}, 180.0f},
      {"right of the screen", {2000.0f, 960.0f, 10.0f}, false, false, {1010.0f, 965.4f}, -90.0f},
      {"below the screen: clamped above the bottom band", {540.0f, -500.0f, 10.0f}, false, false, {549.6f, 250.0f}, 180.0f},
      {"behind, mirrored to the right: its border is the left", {840.0f, 960.0f, -5.0f}, false, false, {70.0f, 965.4f}, 90.0f},
      {"in the camera's plane: left as it was", {100.0f, 100.0f, 0.0f}, true, false, {0.0f, 0.0f}, 180.0f},
  };
  for (const Case& c : cases) {
    const MarkerPlacement m = PlaceMarker(c.p, {1080.0f, 1920.0f}, MarkerMargins{});
    EXPECT_EQ(m.keep, c.keep) << c.name;
    // With `keep` set the marker stays where it was, so the remaining columns of that row are
    // fillers and are not compared.
    if (c.keep) continue;
    EXPECT_EQ(m.onScreen, c.onScreen) << c.name;
    EXPECT_NEAR(m.position.x, c.position.x, 0.05f) << c.name;
    EXPECT_NEAR(m.position.y, c.position.y, 0.05f) << c.name;
    EXPECT_LT(TurnGap(m.arrowDegrees, c.degrees), 0.01f) << c.name;
  }
}

// The margins belong to the reference screen: a half-size window keeps half the band, so a
// train below the screen is not marked over the player's head a quarter of the way up.
TEST(PlaceMarker, MarginsScaleWithTheScreen) {
  const glm::vec2 window{540.0f, 960.0f};
  // Half the reference width and height gives a scale of 0.5: the side margin goes from 70 to 35,
  // the bottom one from 250 to 125.
  const MarkerMargins margins = MarkerMargins{}.ScaledTo(window);
  EXPECT_FLOAT_EQ(margins.side, 35.0f);
  EXPECT_FLOAT_EQ(margins.bottom, 125.0f);
  const MarkerPlacement below = PlaceMarker({270.0f, -500.0f, 10.0f}, window, margins);
  EXPECT_FLOAT_EQ(below.position.y, 125.0f);
  const MarkerMargins same = MarkerMargins{}.ScaledTo({1080.0f, 1920.0f});
  EXPECT_FLOAT_EQ(same.bottom, 250.0f);
}

class HudMarkersTest : public test::HudFixture {
 protected:
  TrainIndicator& Indicator(std::size_t i) { return *ui->trainIndicators[i]; }
  static bool On(const engine::SceneObject* o) { return o && o->IsOn(); }
  // Projects the drawn head position through the fixture's camera and drops the depth. The result
  // is only meaningful for a train in front of the camera, as a point behind it comes out
  // mirrored.
  glm::vec2 Projected(const Train& t, glm::vec3 offset) const {
    const glm::vec3 p = camera->WorldToScreen(t.HeadCube->GetTransform().DrawnPosition() + offset);
    return {p.x, p.y};
  }
};

TEST_F(HudMarkersTest, IndicatorsGoToTheNearestSmallerThenBiggerOpponentsAndTheRestHide) {
  MakeTrain({5}, {0.0f, 0.0f, 0.0f}, 0.0f, 0, true);
  Train& small4 = MakeTrain({4}, {0.0f, 0.0f, 4.0f});
  Train& small3 = MakeTrain({3}, {0.0f, 0.0f, 8.0f});
  MakeTrain({2}, {0.0f, 0.0f, 30.0f});  // a third smaller one: no indicator left for it
  Train& big7 = MakeTrain({7}, {6.0f, 0.0f, 6.0f});
  Train& big8 = MakeTrain({8}, {-3.0f, 0.0f, 3.0f});
  Train& big9 = MakeTrain({9}, {20.0f, 0.0f, 20.0f});
  Train& big6 = MakeTrain({6}, {40.0f, 0.0f, 40.0f});  // a fourth bigger one
  MakeTrain({5}, {1.0f, 0.0f, 1.0f});    // the player's level: never pointed at
  ui->Show();
  EXPECT_EQ(ui->biggerTrainMax, 3);
  EXPECT_EQ(ui->smallerTrainMax, 2);
  // Slots 0 and 1 are for smaller trains and 2 to 4 for bigger ones, each group by distance and
  // not by level. The bigger ones lie at about 4.2 (level 8), 8.5 (level 7), 28.3 (level 9) and
  // 56.6 (level 6), so level 6 is left out.
  const Train* expected[] = {&small4, &small3, &big8, &big7, &big9};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Indicator(i).Target.Get(), expected[i]) << "indicator " << i;
    EXPECT_TRUE(Indicator(i).Object().IsOn());
  }
  // The number is 2 to the power of level + 1: level 4 gives 32 and level 8 gives 512. Smaller
  // trains are written in white, bigger ones in red.
  EXPECT_EQ(Indicator(0).number->GetText(), "32");
  EXPECT_EQ(Indicator(0).number->GetColor(), engine::WHITE);
  EXPECT_EQ(Indicator(2).number->GetText(), "512");
  EXPECT_EQ(Indicator(2).number->GetColor(), Indicator(2).redColor);

  // Two bigger opponents left: the last indicator hides at the next update.
  big8.Die(false);
  big9.Die(false);
  // Targets are not chosen again at the moment of a death, so the wait lets an update pass. The
  // level 6 train left out before then moves into the second bigger slot.
  RunSeconds(1.1);
  EXPECT_EQ(Indicator(2).Target.Get(), &big7);
  EXPECT_EQ(Indicator(3).Target.Get(), &big6);
  EXPECT_FALSE(Indicator(4).Object().IsOn());
}

TEST_F(HudMarkersTest, AnIndicatorOverABiggerTrainPointsDownASmallerShowsNothingOffScreenItSitsOnTheBorder) {
  MakeTrain({5}, {0.0f, 0.0f, -4.0f}, 0.0f, 0, true);
  Train& big = MakeTrain({7}, {2.0f, 0.0f, 2.0f});
  Train& small = MakeTrain({2}, {-2.0f, 0.0f, 2.0f});
  Train& far = MakeTrain({9}, {300.0f, 0.0f, 0.0f});
  ui->Show();
  Train* targets[] = {&big, &small, &far};
  for (std::size_t i = 0; i < 3; ++i) {
    // Targets are assigned by hand here, regardless of which slots the display keeps for smaller
    // and bigger trains. A slot it left unused may be off, so it is switched on first.
    Indicator(i).Object().SetOn(true);
    Indicator(i).SetTarget(targets[i]);
  }
  // One frame is enough to place the indicators. A longer run could reach the next target update,
  // which would replace the targets set by hand.
  RunFrames(1);
  TrainIndicator& over = Indicator(0);
  EXPECT_TRUE(On(over.arrow.Get()));
  EXPECT_TRUE(On(&over.number->Object()));
  EXPECT_LT(TurnGap(over.arrow->GetTransform().LocalAngles().z, 180.0f), 0.01f);
  const glm::vec2 aim = Projected(big, over.numberBaseOffset);
  EXPECT_NEAR(over.GetTransform().Position().x, aim.x, 0.5f);
  EXPECT_NEAR(over.GetTransform().Position().y, aim.y, 0.5f);

  EXPECT_FALSE(On(Indicator(1).arrow.Get()));
  EXPECT_FALSE(On(&Indicator(1).number->Object()));
  std::vector<engine::Image*> drawn;
  Indicator(1).Object().FindAllInTree(drawn);
  EXPECT_TRUE(drawn.empty()) << "nothing shows over a smaller train in view, not even the number's pill";

  TrainIndicator& border = Indicator(2);
  EXPECT_TRUE(On(border.arrow.Get()));
  EXPECT_TRUE(On(&border.number->Object()));
  const float x = border.GetTransform().Position().x;
  // Either side border is accepted, 70 or 1080 - 70 = 1010, and the arrow check below likewise
  // takes the smaller gap to left or right.
  EXPECT_TRUE(std::abs(x - 70.0f) < 0.5f || std::abs(x - 1010.0f) < 0.5f) << x;
  const float turn = border.arrow->GetTransform().LocalAngles().z;
  EXPECT_LT(std::min(TurnGap(turn, 90.0f), TurnGap(turn, -90.0f)), 15.0f) << "pointing sideways";

  // A target gone hides its indicator.
  far.Die(false);
  RunFrames(2);
  EXPECT_FALSE(border.Object().IsOn());
}

TEST_F(HudMarkersTest, ABubbleFollowsItsTrainIsReplacedInPlaceAndReturnsToThePool) {
  Train& a = MakeTrain({3}, {0.0f, 0.0f, 0.0f});
  Train& b = MakeTrain({4}, {3.0f, 0.0f, 3.0f});
  ui->Show();
  // Baseline for the last check: showing, replacing and reusing bubbles must not add a child to
  // the container.
  const std::size_t bubbles = ui->emojiUIContainer->ChildCount();
  ASSERT_GE(bubbles, InGameUI::PREWARM_BUBBLES);

  ui->ShowEmoji(EmojiType::Chase, a, 3.0f);
  const EmojiUI* bubble = ui->BubbleOver(a);
  ASSERT_NE(bubble, nullptr);
  // Moves the head after the bubble was shown, so a bubble placed only once would miss the new
  // projection.
  a.HeadCube->GetTransform().SetPosition({-4.0f, 0.0f, 5.0f});
  RunFrames(2);
  const glm::vec2 aim = Projected(a, {0.0f, EmojiUI::HEIGHT_ABOVE_HEAD, 0.0f});
  EXPECT_NEAR(bubble->GetTransform().Position().x, aim.x, 0.5f);
  EXPECT_NEAR(bubble->GetTransform().Position().y, aim.y, 0.5f);

  ui->ShowEmoji(EmojiType::Stun, a, 1.0f);
  EXPECT_EQ(ui->BubbleOver(a), bubble) << "a train never shows two bubbles";
  EXPECT_EQ(bubble->type, EmojiType::Stun);
  EXPECT_EQ(bubble->image->Picture(), bubble->emojiSprites[static_cast<std::size_t>(EmojiType::Stun)]);

  // 1.1 s outlasts the second call's 1 s but not the first call's 3 s, so replacing a bubble must
  // also replace its remaining time.
  RunSeconds(1.1);
  EXPECT_FALSE(bubble->Object().IsOn()) << "its time is over: back in the pool";
  EXPECT_EQ(ui->BubbleOver(a), nullptr);
  ui->ShowEmoji(EmojiType::Eat, b, 1.0f);
  EXPECT_EQ(ui->BubbleOver(b), bubble) << "the first resting bubble is reused";

  b.Die(false);
  // Far less than the bubble's 1 s has passed, so it is the train's death that sends it back and
  // not its timer.
  RunFrames(2);
  EXPECT_FALSE(bubble->Object().IsOn()) << "its train is gone";
  EXPECT_EQ(ui->emojiUIContainer->ChildCount(), bubbles) << "no bubble was made";
}

TEST_F(HudMarkersTest, TheBossWarningPointsAtABossOffScreenHidesOverItAndLeavesWithIt) {
  MakeTrain({5}, {0.0f, 0.0f, 0.0f}, 0.0f, 0, true);
  ui->Show();
  BigCubeBoss& boss = Scene().Create(TrainTemplates::BossTemplate());
  // With x = 0 the projection stays on the screen's centre line, which is why the marker is
  // expected near 540.
  boss.GetTransform().SetPosition({0.0f, 0.0f, -60.0f});  // straight behind the camera
  ui->ShowBigCubeBossWarning(boss);
  BigCubeBossWarning* marker = ui->main->FindInTree<BigCubeBossWarning>();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(ui->bossVignette->Object().IsOn()) << "the screen's edges pulse red";
  RunFrames(1);
  EXPECT_TRUE(marker->Pointing());
  EXPECT_NEAR(marker->GetTransform().Position().x, 540.0f, 10.0f);
  // This warning stops at y = 300, higher than the 250 of the train indicators.
  EXPECT_NEAR(marker->GetTransform().Position().y, 300.0f, 0.5f) << "the border opposite its mirrored point (the top)";
  EXPECT_LT(TurnGap(marker->arrow->GetTransform().LocalAngles().z, 180.0f), 1.0f) << "pointing down";

  boss.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
  RunFrames(1);
  EXPECT_FALSE(marker->Pointing()) << "in view: only the boss itself warns";

  // The boss object is destroyed outright, so the marker has to notice that its target is gone and
  // go back to the pool, leaving none active.
  Scene().Destroy(boss.Object());
  RunFrames(2);
  EXPECT_EQ(engine::ObjectPool::Of(Engine()).ActiveCount(ui->bossWarningTemplate), 0u);
  // The vignette runs on its own timer and is not switched off with the marker, so it gets its own
  // wait.
  RunSeconds(2.2);
  EXPECT_FALSE(ui->bossVignette->Object().IsOn()) << "after its pulses";
}

}  // namespace
