/*
 * Sends touches to an interface and checks which buttons, canvases and list rows react. Tests
 * build widgets with the fixture's Make helpers, queue touch events and run frames so that the
 * events arrive; clicks are counted in plain integers. Offsets given for widgets on the canvas
 * start from the centre of a 1080 x 1920 screen with y upwards, so {0, 0} lies at (540, 960).
 * ScrollListTest adds a window of rows, where a press may turn out to be a click or a drag.
 */
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using engine::Button;
using engine::InputEvent;

using ButtonTest = test::UiFixture;

TEST_F(ButtonTest, APressAndReleaseOverTheButtonClicksOnce) {
  int clicks = 0;
  Button& play = MakeButton("Play", nullptr, {0, -600}, {400, 160}, clicks);
  const glm::vec2 at = CentreOf(play);
  EXPECT_EQ(at, glm::vec2(540, 360));

  Queue().Push(InputEvent::TouchDown(0, at));
  RunFrames(1);
  EXPECT_TRUE(play.IsPressed());
  EXPECT_EQ(clicks, 0) << "a click needs the release";
  Queue().Push(InputEvent::TouchUp(0, at + glm::vec2(150, 50)));  // still on the button
  RunFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(play.IsPressed());
  RunFrames(5);
  EXPECT_EQ(clicks, 1);

  // Pressed on the button, released off it; pressed off it, released on it: no click.
  Queue().Push(InputEvent::TouchDown(0, at));
  // The second argument is the frame in which the event is due. The test has already run 7 frames,
  // so the 10 below reach past frame 15.
  Queue().Push(InputEvent::TouchUp(0, {100, 1500}), 12);
  Queue().Push(InputEvent::TouchDown(1, {100, 1500}), 14);
  Queue().Push(InputEvent::TouchUp(1, at), 15);
  RunFrames(10);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableInactiveOrCovered) {
  enum class Arrange { AsBuilt, NotInteractable, SwitchedOff, Inactive, NoRaycast, Covered, CoveredByLabel, Under };
  struct Case {
    const char* what;
    Arrange arrange;
    bool clicks;
  } cases[] = {
      {"as built", Arrange::AsBuilt, true},
      {"not interactable", Arrange::NotInteractable, false},
      {"switched off", Arrange::SwitchedOff, false},
      {"object inactive", Arrange::Inactive, false},
      {"image not a raycast target", Arrange::NoRaycast, false},
      {"covered by a later sibling's image", Arrange::Covered, false},
      {"covered by a label, which takes no presses", Arrange::CoveredByLabel, true},
      {"an earlier sibling's image lies under it", Arrange::Under, true},
  };
  int clicks = 0;
  Button& button = MakeButton("Button", nullptr, {0, 0}, {300, 120}, clicks);
  engine::Image& cover = MakeImage("Cover", nullptr, {0, 0}, {1080, 1920});
  for (const Case& c : cases) {
    // The switches are set anew in each pass, so a case does not inherit them from the one before.
    // The label is different: once added it stays on the cover, so the case that adds it comes
    // after Covered.
    button.SetInteractable(c.arrange != Arrange::NotInteractable);
    button.SetEnabled(c.arrange != Arrange::SwitchedOff);
    button.Object().SetOn(c.arrange != Arrange::Inactive);
    button.TargetImage()->SetTakesPresses(c.arrange != Arrange::NoRaycast);
    const bool coverShown = c.arrange == Arrange::Covered || c.arrange == Arrange::CoveredByLabel ||
                            c.arrange == Arrange::Under;
    cover.Object().SetOn(coverShown);
    cover.SetEnabled(c.arrange != Arrange::CoveredByLabel);
    if (c.arrange == Arrange::CoveredByLabel) cover.Object().Add<engine::Text>("over");
    // Among siblings the later one lies on top and takes the press, so moving the full-screen
    // cover first puts it beneath the button.
    if (c.arrange == Arrange::Under)
      cover.GetTransform().MoveFirst();
    else
      cover.GetTransform().MoveLast();
    clicks = 0;
    Tap({540, 960});
    EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
  }
}

TEST_F(ButtonTest, ClickListenersMayChangeTheInterface) {
  int clicks = 0;
  Button& close = MakeButton("Close", nullptr, {0, 0}, {200, 200}, clicks);
  // The object is destroyed while its own click is being handed out; the listener added after this
  // one must still be reached, and a second tap at the same place must find nothing.
  close.OnClick().Add([&] { Scene().Destroy(close.Object()); });
  int later = 0;
  close.OnClick().Add([&] { ++later; });
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 1) << "every listener runs even when one destroys the button";
  EXPECT_EQ(Scene().FindByName("Close"), nullptr);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HitTestTellsWhetherThePointerIsOverTheInterface) {
  int clicks = 0;
  MakeButton("Skill", nullptr, {400, -800}, {160, 160}, clicks);  // bottom-right corner
  auto& hint = MakeRect("Hint", nullptr, {0, 0}, {600, 200}).Object().Add<engine::Text>("Swipe to move");
  // The button spans x 860 to 1020 and y 80 to 240: {860, 80} is its very corner and counts,
  // {1021, 160} is just outside. {540, 960} lies on the hint, whose text takes no presses until
  // told to.
  struct Case {
    glm::vec2 at;
    bool over;
  } cases[] = {{{940, 160}, true}, {{860, 80}, true}, {{1021, 160}, false}, {{540, 960}, false}, {{10, 10}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Ui().IsOverInterface(c.at), c.over) << c.at.x << ", " << c.at.y;
  hint.SetTakesPresses(true);
  EXPECT_TRUE(Ui().IsOverInterface({540, 960})) << "a label that is a raycast target counts";

  EXPECT_FALSE(Ui().IsPointerOverInterface()) << "no pointer seen yet";
  Queue().Push(InputEvent::TouchDown(0, {940, 160}));
  RunFrames(1);
  EXPECT_TRUE(Ui().IsPointerOverInterface());
  Queue().Push(InputEvent::TouchMove(0, {300, 300}));
  RunFrames(1);
  EXPECT_FALSE(Ui().IsPointerOverInterface());

  canvas.Object().SetOn(false);
  EXPECT_FALSE(Ui().IsOverInterface({940, 160})) << "an inactive canvas is not in the way";
}

TEST_F(ButtonTest, HigherCanvasesAreHitFirst) {
  int below = 0, above = 0;
  MakeButton("Below", nullptr, {0, 0}, {400, 400}, below);
  auto& popupCanvas = Scene().CreateObject("Popups").Add<engine::Canvas>();
  popupCanvas.SetDrawOrder(10);
  MakeButton("Above", &popupCanvas.Object(), {0, 0}, {200, 200}, above);
  // Both buttons lie under (540, 960), and the one with the higher draw order takes the press
  // alone. At x 700 the upper button, 440 to 640, is missed and the lower one, 340 to 740, is hit.
  Tap({540, 960});
  Tap({700, 960});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);
}

class ScrollListTest : public test::UiFixture {
 protected:
  ScrollListTest() {
    // A window of 600 x 1000 with 20 rows of 100 plus 10 spacing.
    window = &MakeImage("Board", nullptr, {0, 0}, {600, 1000}).Object();
    list = &window->Add<engine::ScrollList>();
    engine::UiRect& content = MakeRect("Content", window, {0, 0}, {0, 0});
    list->SetContent(&content);
    list->SetLayout(engine::ListLayout{1, {600, 100}, {0, 10}, 5, 5, 0});
    // The rows are made with no size, since the list's layout gives them theirs.
    for (int i = 0; i < 20; ++i) MakeButton("Row " + std::to_string(i), &content.Object(), {0, 0}, {0, 0}, clicks[i]);
    RunFrames(1);
  }
  engine::UiRect& Row(int i) {
    return *Scene().FindByName("Row " + std::to_string(i))->Find<engine::UiRect>();
  }
  engine::SceneObject* window = nullptr;
  engine::ScrollList* list = nullptr;
  int clicks[20] = {};
};

TEST_F(ScrollListTest, LaysOutRowsAndScrollsWithinTheContent) {
  // The window spans y 460..1460 on the screen.
  EXPECT_NEAR(Row(0).ScreenRect().Max().y, 1455, 0.01f) << "padding above the first row";
  EXPECT_NEAR(Row(1).ScreenRect().Max().y, 1345, 0.01f);
  EXPECT_NEAR(list->Overflow().y, 20 * 100 + 19 * 10 + 10 - 1000, 0.01f);
  EXPECT_FLOAT_EQ(list->VerticalPosition(), 1.0f);

  list->SetVerticalPosition(0.0f);
  EXPECT_NEAR(Row(19).ScreenRect().Min().y, 465, 0.01f) << "at the bottom the last row shows";
  // The content overflows by 2000 + 190 + 10 - 1000 = 1200, so a scroll of 5000 has to be clamped.
  list->ScrollBy({0, 5000});
  EXPECT_FLOAT_EQ(list->VerticalPosition(), 0.0f) << "never past the end";
  list->ScrollToTop();
  EXPECT_FLOAT_EQ(list->VerticalPosition(), 1.0f);
  EXPECT_NEAR(Row(0).ScreenRect().Max().y, 1455, 0.01f);
}

TEST_F(ScrollListTest, ADragScrollsAndIsNoClickAndHiddenRowsTakeNoPresses) {
  const glm::vec2 onRow1 = CentreOf(Row(1));
  const std::uint64_t now = Clock().FrameCount();
  Queue().Push(InputEvent::TouchDown(0, onRow1), now + 1);
  Queue().Push(InputEvent::TouchMove(0, onRow1 + glm::vec2(0, 4)), now + 2);  // within the drag threshold
  // The content moves by the full 220 counted from the press, with nothing taken off for the
  // threshold.
  Queue().Push(InputEvent::TouchMove(0, onRow1 + glm::vec2(0, 220)), now + 3);
  Queue().Push(InputEvent::TouchUp(0, onRow1 + glm::vec2(0, 220)), now + 4);
  RunFrames(4);
  EXPECT_EQ(clicks[1], 0) << "the press became a drag";
  EXPECT_NEAR(Row(1).ScreenRect().Center().y, onRow1.y + 220, 0.01f) << "the content followed the finger";

  Tap(CentreOf(Row(3)));
  EXPECT_EQ(clicks[3], 1) << "a tap still clicks";

  // Row 12 is on the screen but now below the window: the press falls on nothing.
  const glm::vec2 hidden = CentreOf(Row(12));
  // Row 12 had its centre at y 85, and the drag raised it by 220 to 305. These guards make sure it
  // is on the screen yet outside the window, as otherwise a missing click would prove nothing.
  ASSERT_LT(hidden.y, 460.0f);
  ASSERT_GT(hidden.y, 0.0f);
  Tap(hidden);
  EXPECT_EQ(clicks[12], 0);
  EXPECT_FALSE(Ui().IsOverInterface(hidden));
}

}  // namespace
