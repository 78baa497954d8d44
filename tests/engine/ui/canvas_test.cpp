#include "engine/core/transform.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/safe_area.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <cmath>

namespace {

using engine::Canvas;
using engine::Rect;
using engine::UiRect;
using engine::Screen;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

using CanvasTest = test::UiFixture;

// Match 0 takes the width ratio to 1080, match 1 the height ratio to 1920, and values between
// blend them as powers. For 1080 x 2400 the ratios are 1 and 1.25, so 0.5 gives sqrt(1 * 1.25),
// about 1.118, and not the plain average 1.125.
TEST_F(CanvasTest, ScaleFactorBlendsWidthAndHeightByTheMatchFactor) {
  struct Case {
    int width, height;
    float match, scale;
  } cases[] = {
      {1080, 1920, 0.0f, 1.0f},      {1080, 1920, 1.0f, 1.0f},     {540, 960, 0.5f, 0.5f},
      {1080, 2400, 0.0f, 1.0f},      {1080, 2400, 1.0f, 1.25f},    {1080, 2400, 0.5f, std::sqrt(1.25f)},
      {1536, 2048, 0.0f, 1536 / 1080.0f}, {1536, 2048, 1.0f, 2048 / 1920.0f},
  };
  for (const Case& c : cases) {
    Screen::Of(Engine()).SetSize(c.width, c.height);
    canvas.SetMatchFactor(c.match);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                             std::to_string(c.match);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << what;
    EXPECT_NEAR(canvas.Size().x * c.scale, static_cast<float>(c.width), 0.01f) << what;
  }
  // The canvas sits over the screen, so its children's world positions are pixels.
  RunFrames(1);
  // The last case leaves the screen at 1536 x 2048 and the scale at 2048 / 1920, so the canvas
  // centre is (768, 1024) in pixels and (720, 960) in canvas units.
  EXPECT_EQ(canvas.GetTransform().Position(), glm::vec3(768, 1024, 0));
  EXPECT_EQ(canvas.ScreenToCanvas({768, 1024}), glm::vec2(768, 1024) / canvas.ScaleFactor());
}

TEST_F(CanvasTest, RectanglesFromAnchorsPivotAndOffsets) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeOffset;
    Rect expected;  // canvas units from the bottom-left corner
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 40}, {770, 10, 300, 40}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
      {"header strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
      {"pivot at its corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {540, 960, 100, 100}},
  };
  for (const Case& c : cases) {
    UiRect& rect = MakeRect(c.what, nullptr, {0, 0}, c.sizeOffset);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.position);
    ExpectRect(rect.CanvasRect(), c.expected, c.what);
  }
  // On a screen twice the size the same layout covers twice the pixels.
  Screen::Of(Engine()).SetSize(2160, 3840);
  UiRect& corner = *Scene().FindByName("top-left corner")->Find<UiRect>();
  ExpectRect(corner.CanvasRect(), {20, 1840, 100, 50}, "canvas units stay");
  ExpectRect(corner.ScreenRect(), {40, 3680, 200, 100}, "pixels double");
}

TEST_F(CanvasTest, TheTransformAndTheAnchoredPositionMoveTogether) {
  UiRect& panel = MakeRect("Panel", nullptr, {0, 0}, {400, 400});
  UiRect& badge = MakeRect("Badge", &panel.Object(), {-10, -10}, {50, 50});
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetPivot({1, 1});
  ExpectRect(badge.CanvasRect(), {680, 1100, 50, 50}, "top-right of the panel");

  panel.SetSizeOffset({600, 400});
  ExpectRect(badge.CanvasRect(), {780, 1100, 50, 50}, "a wider parent carries it with its anchor");
  EXPECT_EQ(badge.AnchoredPosition(), glm::vec2(-10, -10));

  engine::Transform& t = badge.GetTransform();
  t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y - 100, 0});  // a tween of local Y
  EXPECT_EQ(badge.AnchoredPosition(), glm::vec2(-10, -110));

  t.SetPosition({300, 500, 0});  // a screen point
  EXPECT_NEAR(badge.ScreenRect().Max().x, 300, 0.01f) << "the pivot (top-right) is at the point";
  EXPECT_NEAR(badge.ScreenRect().Max().y, 500, 0.01f);

  UiRect& other = MakeRect("Other", nullptr, {0, 300}, {200, 200});
  const Rect before = badge.ScreenRect();
  badge.Object().SetParent(&other.Object());
  ExpectRect(badge.ScreenRect(), before, "re-parenting keeps it where it shows");
  other.SetSizeOffset({400, 200});
  ExpectRect(badge.ScreenRect(), {before.x + 100, before.y, before.width, before.height},
             "and then it hangs from its new parent's corner");
}

TEST_F(CanvasTest, ScreenPointsConvertThroughTurnedAndScaledRectangles) {
  UiRect& ring = MakeRect("Ring", nullptr, {100, -200}, {200, 100});
  ring.GetTransform().SetLocalAngles({0, 0, 90});
  ring.GetTransform().SetLocalScale({2, 2, 1});
  const glm::vec2 centre(640, 760);
  EXPECT_NEAR(glm::distance(ring.LocalToScreen({0, 0}), centre), 0.0f, 0.01f);
  const glm::vec2 local(30, -20);
  EXPECT_NEAR(glm::distance(ring.ScreenToLocal(ring.LocalToScreen(local)), local), 0.0f, 0.01f);
  // Turned a quarter: 200 wide becomes 400 tall on the screen at scale 2.
  EXPECT_TRUE(ring.ContainsScreenPoint(centre + glm::vec2(0, 190)));
  EXPECT_FALSE(ring.ContainsScreenPoint(centre + glm::vec2(190, 0)));
  EXPECT_TRUE(ring.ContainsScreenPoint(centre + glm::vec2(90, 0)));
  ring.GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(ring.ContainsScreenPoint(centre)) << "a rectangle scaled to nothing covers nothing";
}

TEST_F(CanvasTest, SafeAreaFitsThePanelBelowTheNotchAndFollowsChanges) {
  Screen& screen = Screen::Of(Engine());
  screen.SetSize(1080, 2340);
  screen.SetSafeArea({0, 60, 1080, 2180});  // notch of 100 px at the top, 60 px bar below
  UiRect& safe = MakeRect("Safe", nullptr, {0, 0}, {0, 0});
  safe.Object().Add<engine::SafeArea>();
  UiRect& header = MakeRect("Header", &safe.Object(), {0, 0}, {0, 150});
  header.SetAnchors({0, 1}, {1, 1});
  header.SetPivot({0.5f, 1});
  ExpectRect(safe.ScreenRect(), {0, 60, 1080, 2180}, "the panel is the safe area");
  ExpectRect(header.ScreenRect(), {0, 2090, 1080, 150}, "the header hangs below the notch");

  screen.SetSafeArea({0, 0, 1080, 2240});
  RunFrames(1);
  ExpectRect(header.ScreenRect(), {0, 2090, 1080, 150}, "same top edge (2240)");
  ExpectRect(safe.ScreenRect(), {0, 0, 1080, 2240}, "refitted at the start of the frame");
}

}  // namespace
