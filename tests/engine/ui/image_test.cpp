/*
 * Checks the shape an image shows when it is partly filled, and the sizes it takes from its
 * picture. Outlines are compared point by point in the image's local space, so the order of the
 * points matters as well as their place. Sizes are read back through the image's RectTransform.
 */
#include "tests/engine/ui/ui_fixture.hpp"

#include <vector>

namespace {

using engine::FillMethod;
using engine::FillStart;
using engine::Image;

using ImageTest = test::UiFixture;

void ExpectPoints(const std::vector<glm::vec2>& actual, const std::vector<glm::vec2>& expected, const char* what) {
  // Stops this helper when the counts differ, so the loop below cannot index past the shorter
  // list.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(glm::distance(actual[i], expected[i]), 0.0f, 0.01f) << what << ", point " << i;
}

TEST_F(ImageTest, FillOutlinesFollowMethodOriginAndAmount) {
  Image& ring = MakeImage("Cooldown", nullptr, {0, 0}, {200, 100});  // local box -100..100 x -50..50
  // Boxes run clockwise from the bottom-left corner. A radial outline starts at the centre, then
  // gives the start point, the corners swept past and the end point. The sweep is a true angle: an
  // eighth from the left is a 45 degree ray, which meets the top edge at (-50, 50).
  struct Case {
    const char* what;
    FillMethod method;
    FillStart origin;
    bool clockwise;
    float amount;
    std::vector<glm::vec2> outline;
  } cases[] = {
      {"whole", FillMethod::None, FillStart::Top, true, 0.3f, {{-100, -50}, {-100, 50}, {100, 50}, {100, -50}}},
      {"bar from the left", FillMethod::Horizontal, FillStart::Left, true, 0.25f,
       {{-100, -50}, {-100, 50}, {-50, 50}, {-50, -50}}},
      {"bar from the right", FillMethod::Horizontal, FillStart::Right, true, 0.25f,
       {{50, -50}, {50, 50}, {100, 50}, {100, -50}}},
      {"quarter sweep from the top", FillMethod::Radial, FillStart::Top, true, 0.25f,
       {{0, 0}, {0, 50}, {100, 50}, {100, 0}}},
      {"half sweep from the top", FillMethod::Radial, FillStart::Top, true, 0.5f,
       {{0, 0}, {0, 50}, {100, 50}, {100, -50}, {0, -50}}},
      {"quarter sweep back from the top", FillMethod::Radial, FillStart::Top, false, 0.25f,
       {{0, 0}, {0, 50}, {-100, 50}, {-100, 0}}},
      {"an eighth from the left", FillMethod::Radial, FillStart::Left, true, 0.125f,
       {{0, 0}, {-100, 0}, {-100, 50}, {-50, 50}}},
      {"empty", FillMethod::Radial, FillStart::Top, true, 0.0f, {}},
  };
  // One vector is reused for all cases, so VisibleOutline has to replace its contents; the empty
  // case would otherwise still hold the eighth's four points.
  std::vector<glm::vec2> outline;
  for (const Case& c : cases) {
    ring.SetFillMethod(c.method);
    ring.SetFillStart(c.origin);
    ring.SetSweepClockwise(c.clockwise);
    ring.SetFillAmount(c.amount);
    ring.VisibleOutline(outline);
    ExpectPoints(outline, c.outline, c.what);
  }
  ring.SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(ring.FillAmount(), 1.0f);
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
  Image& medal = MakeImage("Medal", nullptr, {0, 0}, {10, 10});
  medal.GetRectTransform().SetAnchors({0, 0}, {0.5f, 0.5f});  // stretched with the canvas
  // Half the canvas plus the size delta of 10: 540 + 10 and 960 + 10.
  ASSERT_EQ(medal.GetRectTransform().Size(), glm::vec2(550, 970));
  medal.ApplyNativeSize();
  EXPECT_EQ(medal.GetRectTransform().Size(), glm::vec2(550, 970)) << "no picture: nothing changes";
  medal.SetPicture(engine::Texture::Create("medal_gold", 128, 64));
  medal.ApplyNativeSize();
  EXPECT_EQ(medal.GetRectTransform().Size(), glm::vec2(128, 64)) << "whatever the anchors";

  medal.GetRectTransform().SetSize({300, 300});
  medal.SetPreserveAspect(true);
  const engine::Rect drawn = medal.DrawnRect();
  // The 128 x 64 picture is twice as wide as high, so the full width of 300 allows a height of
  // 150, centred in the box.
  EXPECT_EQ(drawn.Size(), glm::vec2(300, 150));
  EXPECT_EQ(drawn.Center(), medal.GetRectTransform().LocalRect().Center());
}

}  // namespace
