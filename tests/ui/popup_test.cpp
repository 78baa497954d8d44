/*
 * Tests how popups open, animate, close and are looked up, and how headers keep clear of a screen
 * notch. Small popup types derived from the framework's kinds are built from templates, handed to
 * the manager and shown through it by type. Time is then stepped in real seconds to a point inside
 * an animation and to one past its end. Closed copies are watched through references that turn
 * empty on destruction. The safe-area cases instead fix the screen first and then measure the
 * header.
 */
#include "ui/framework/popup_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/ui/ui_fixture.hpp"
#include "ui/framework/move_from_left_popup.hpp"
#include "ui/framework/move_from_right_popup.hpp"
#include "ui/framework/scale_from_button_popup.hpp"
#include "ui/framework/scale_popup.hpp"

#include "profile/accessibility_settings.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Popups of the kinds the game has, with a count of their completed animations.
template <class Variant>
class Counted : public Variant {
 public:
  // Public so that a test can tell a finished animation from a cut one: a show or hide interrupted
  // halfway leaves its count unchanged.
  int shown = 0;
  int closed = 0;

 protected:
  // The variant's own handler runs first and must be called, since this override replaces it. The
  // count rises after that work is done.
  void OnShowAnimComplete() override {
    Variant::OnShowAnimComplete();
    ++shown;
  }
  void OnCloseAnimComplete() override {
    Variant::OnCloseAnimComplete();
    ++closed;
  }
};
// Empty classes, but needed: the manager finds popups by type, so distinct types let one test
// register several and ask for one by name of its class. Being derived, they also answer to a
// lookup of their base.
class CentrePopup : public Counted<ScalePopup> {};
class LeftPopup : public Counted<MoveFromLeftPopup> {};
class RightPopup : public Counted<MoveFromRightPopup> {};
class GrowingPopup : public Counted<ScaleFromButtonPopup> {};

class PopupTest : public test::UiFixture {
 protected:
  // Gives a name and a builder that runs when an instance is created, so one template can produce
  // several copies. The lambda copies the kit, the title and the flag, and so does not rely on the
  // fixture's this. With placed set, the frame starts hidden, as a popup living in the scene must.
  template <class P>
  engine::Template<P> Make(std::string name, bool placed = false) {
    return {name, [kit = kit, name, placed](engine::SceneObject& root) -> P& {
              const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = name, .startHidden = placed});
              P& popup = root.Add<P>();
              // The frame comes before the popup component because the header and the close button
              // it returns are what get wired to the popup here.
              popup.needInSafeZone = *frame.header;
              WireCloseButton(popup, *frame.closeButton);
              return popup;
            }};
  }
  PopupManager& Manager() { return Ui().popups; }
  // Local position, so 0 is the resting place and the sign tells the side: negative is left,
  // positive is right.
  static float RootX(const Popup& popup) { return popup.root->GetTransform().LocalPosition().x; }
  static engine::Button& CloseButton(const Popup& popup) {
    return *popup.root->FindInTree<engine::Button>();
  }
  // Creates the button on the first call and returns the same one afterwards. Tests depend on
  // this, since they compare the popup's startButton with the address returned here.
  engine::Button& HomeButton() {
    if (!homeButton) {
      engine::SceneObject& screens = *Ui().canvas.Object().Child(0);
      homeButton = AddButton(*kit, screens, "DailyButton", "Daily", {-300.0f, -600.0f}, {160.0f, 160.0f},
                             UI_BUTTON_BLUE);
    }
    return *homeButton;
  }

  engine::Ref<engine::Button> homeButton;
};

// The slide must still be running after 0.15 s and be over after 0.35 s (0.15 + 0.2); the same two
// samples are used for entering and for leaving.
TEST_F(PopupTest, SlidingPopupsEnterFromTheirSideAndLeaveToTheLeftWhileTheGameIsFrozen) {
  struct Case {
    const char* name;
    // Multiplying x by this sign lets one pair of bounds serve both sides. On a screen 1080 wide,
    // Left goes from -1080 to 0 and Right from 1080 to 0, and both products run from 1080 down to
    // 0.
    float enterSign;
  };
  Manager().Add(Make<LeftPopup>("Left"));
  Manager().Add(Make<RightPopup>("Right"));
  for (const Case c : {Case{"Left", -1.0f}, Case{"Right", 1.0f}}) {
    SCOPED_TRACE(c.name);
    // The casts give the two branches of the conditional a common type; the two popup classes are
    // otherwise unrelated pointers.
    Popup* popup = c.enterSign < 0 ? static_cast<Popup*>(Manager().Show<LeftPopup>())
                                   : static_cast<Popup*>(Manager().Show<RightPopup>());
    ASSERT_NE(popup, nullptr);
    const float width = static_cast<float>(engine::Screen::Of(Engine()).Width());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FLOAT_EQ(RootX(*popup), c.enterSign * width);
    RunRealSeconds(0.15);
    EXPECT_GT(RootX(*popup) * c.enterSign, 0.0f);
    EXPECT_LT(RootX(*popup) * c.enterSign, width);
    RunRealSeconds(0.2);
    EXPECT_FLOAT_EQ(RootX(*popup), 0.0f);
    EXPECT_NEAR(popup->background->Opacity(), UI_DIM_OPACITY, 1e-5);

    // Taken before the close, because the raw pointer dangles once the copy is destroyed. The raw
    // pointer is still used at 0.15 s, while the popup is on its way out.
    const engine::Ref<Popup> copy(popup);
    CloseButton(*popup).Click();
    EXPECT_FALSE(popup->IsOpen());
    RunRealSeconds(0.15);
    EXPECT_LT(RootX(*popup), 0.0f) << "leaves to the left";
    RunRealSeconds(0.2);
    EXPECT_FALSE(copy) << "a copy made from a template is destroyed after its close";
  }
  // One close click per pass of the loop, so Left and Right make two.
  EXPECT_EQ(Played("buttonClick"), 2u) << "every button clicks";
}

// A start offset fixed for a larger screen would fail here. The panel's left edge must be at or
// past the right edge of the 540 pixel screen, with one pixel allowed for rounding.
TEST_F(PopupTest, OnASmallScreenASlidingPopupStartsWhollyOffScreen) {
  engine::Screen::Of(Engine()).SetSize(540, 960);
  Manager().Add(Make<RightPopup>("Right"));
  RightPopup& popup = *Manager().Show<RightPopup>();
  const engine::Rect panel = popup.root->Child(0)->Find<engine::UiRect>()->ScreenRect();
  EXPECT_GE(panel.x, 540.0f - 1.0f);
}

// The shake turns the button about z and leaves its position alone, so buttonAt can be stored once
// and used for both rounds.
TEST_F(PopupTest, AButtonPopupOpenedTwiceMakesTwoCopiesEachDestroyedWithItsButtonShaken) {
  Manager().AddButtonPopup(Make<GrowingPopup>("Daily"), HomeButton());
  engine::Transform& button = HomeButton().GetTransform();
  const glm::vec3 buttonAt = button.Position();

  std::vector<engine::Ref<GrowingPopup>> copies;
  for (int open = 0; open < 2; ++open) {
    GrowingPopup* popup = Manager().ShowBP<GrowingPopup>();
    ASSERT_NE(popup, nullptr);
    // Runs before the new copy is added, so the first round has nothing to check and the second
    // checks the copy of the first.
    for (const auto& earlier : copies) EXPECT_FALSE(earlier) << "the earlier copy is gone";
    copies.emplace_back(popup);
    EXPECT_EQ(popup->startButton.Get(), &HomeButton());
    EXPECT_NEAR(glm::distance(popup->root->GetTransform().Position(), buttonAt), 0.0f, 1e-3) << "grows from the button";
    EXPECT_FLOAT_EQ(popup->root->GetTransform().LocalScale().x, ScaleFromButtonPopup::SHOW_SCALE);
    RunRealSeconds(0.35);
    EXPECT_EQ(popup->shown, 1);
    // The popup has travelled from the button to startPos, its place when fully open.
    EXPECT_NEAR(glm::distance(popup->root->GetTransform().Position(), *popup->startPos), 0.0f, 1e-3);

    popup->Close();
    // The close is sampled three times. At 0.27 s the popup is back on the button but still alive,
    // at 0.33 s it is destroyed and the button is tilted, and 0.3 s later the button is level
    // again.
    RunRealSeconds(0.27);
    EXPECT_NEAR(glm::distance(popup->root->GetTransform().Position(), buttonAt), 0.0f, 1e-3);
    EXPECT_NEAR(std::abs(button.LocalAngles().z), 0.0f, 1e-3) << "still, before the close completes";
    RunRealSeconds(0.06);
    EXPECT_FALSE(copies.back()) << "destroyed after its close";
    EXPECT_GT(std::abs(button.LocalAngles().z), 0.5f) << "the button shakes";
    RunRealSeconds(0.3);
    EXPECT_NEAR(button.LocalAngles().z, 0.0f, 1e-3) << "and comes to rest";
  }
}

TEST_F(PopupTest, WithReducedMotionAButtonPopupClosesIntoAStillButton) {
  // Set before the popup is opened, so the whole open and close runs under the setting.
  AccessibilitySettings::SetReducedMotion(true);
  Manager().AddButtonPopup(Make<GrowingPopup>("Daily"), HomeButton());
  engine::Transform& button = HomeButton().GetTransform();
  GrowingPopup* popup = Manager().ShowBP<GrowingPopup>();
  ASSERT_NE(popup, nullptr);
  const engine::Ref<GrowingPopup> copy(*popup);
  RunRealSeconds(0.35);
  popup->Close();
  // Thirty frames of 1/60 s cover half a second, which includes the moment, about 0.33 s after
  // Close, when the shake shows in the ordinary case. Checking after each frame matters because a
  // shake passes through zero, so a single sample could miss it.
  for (int frame = 0; frame < 30; ++frame) {
    RunRealSeconds(1.0 / 60.0);
    ASSERT_NEAR(button.LocalAngles().z, 0.0f, 1e-4) << "frame " << frame;
  }
  EXPECT_FALSE(copy) << "closed and destroyed as ever";
}

TEST_F(PopupTest, LookupReusesPlacedPopupsCopiesTemplatesMatchesBasesAndNamesWhatIsMissing) {
  // A placed popup: shown, hidden on close, the same object next time.
  engine::SceneObject& layer = Ui().popups.Object();
  // Built directly under the popup layer and then registered as an object, unlike the templates,
  // which the manager instantiates on Show.
  CentrePopup& placed = Scene().Create(Make<CentrePopup>("Placed", true), &layer);
  EXPECT_FALSE(placed.IsOpen());
  EXPECT_FALSE(placed.Object().Child(0)->IsOn()) << "a placed popup starts closed";
  Manager().Add(placed);
  Manager().Add(Make<LeftPopup>("Left"));

  // Comparing addresses proves that no copy was made.
  EXPECT_EQ(Manager().Show<CentrePopup>(), &placed);
  EXPECT_TRUE(placed.Reuse());
  RunRealSeconds(0.35);
  placed.Close();
  RunRealSeconds(0.35);
  // Closing a placed popup switches off its root and background but leaves the popup's own object
  // on, which is the state the next Show starts from.
  EXPECT_TRUE(placed.Object().IsOn());
  EXPECT_FALSE(placed.root->IsOn());
  EXPECT_FALSE(placed.background->IsEnabled());
  EXPECT_EQ(Manager().Show<CentrePopup>(), &placed);

  // A base type finds the first popup of a derived type; a template's copy has its header
  // moved: with no notch, a 180th of the canvas height above the top.
  Popup* slid = Manager().Show<MoveFromLeftPopup>();
  ASSERT_NE(dynamic_cast<LeftPopup*>(slid), nullptr);
  EXPECT_FALSE(slid->Reuse());
  EXPECT_NEAR(slid->needInSafeZone->AnchoredPosition().y, 1920.0f / 180.0f, 1e-3);

  // Started just before the two failing lookups. A type that was not registered yields null from
  // both Show and ShowBP, plus an error naming the type.
  engine::LogCapture log;
  EXPECT_EQ(Manager().Show<RightPopup>(), nullptr);
  EXPECT_EQ(Manager().ShowBP<GrowingPopup>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find popup type=(anonymous namespace)::RightPopup"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find popup type=(anonymous namespace)::GrowingPopup"));
}

TEST_F(PopupTest, OpeningAndClosingAgainMidAnimationKeepsTheLastWord) {
  engine::SceneObject& layer = Ui().popups.Object();
  // Created in the scene without the manager, so the calls below act on the popup alone.
  CentrePopup& popup = Scene().Create(Make<CentrePopup>("Centre"), &layer);
  popup.Show();
  RunRealSeconds(0.35);
  EXPECT_EQ(popup.shown, 1);

  popup.Show();  // ignored while open
  popup.Close();
  popup.Close();  // ignored while closed
  RunRealSeconds(0.1);
  popup.Show();  // reopened before the hide ended
  // Longer than the rest of the cut hide. Had the hide survived the reopening, it would by now
  // have switched the root off and raised closed to 1.
  RunRealSeconds(0.5);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_TRUE(popup.root->IsOn()) << "the cut hide never completes";
  EXPECT_EQ(popup.closed, 0);
  EXPECT_FLOAT_EQ(popup.root->GetTransform().LocalScale().x, 1.0f);
  EXPECT_NEAR(popup.background->Opacity(), popup.bgStartAlpha, 1e-5);

  popup.Close(false);
  EXPECT_EQ(popup.closed, 1) << "without animation the close completes at once";
  EXPECT_FALSE(popup.root->IsOn());
}

// One screen shape with the header placement expected on it. Pixel heights count from the bottom,
// so a top edge of 1824 on a 1920 screen means a notch of 96.
struct SafeAreaCase {
  const char* name;
  glm::ivec2 screen;
  float safeTop;  // pixels of the safe area's top edge
  // The notch less an allowance of 1920 / 180, about 10.67. A notch of 96 gives 85.33, and no
  // notch gives -10.67.
  float top;      // expected inset, canvas units
  // Not the same as a positive inset: a notch of 20 gives 9.33, yet the headers stay where they
  // are.
  bool headersMove;
  float match;
};

class SafeAreaTest : public test::UiFixture, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaTest, HeadersGoBelowTheNotch) {
  const SafeAreaCase& c = GetParam();
  engine::Screen& screen = engine::Screen::Of(Engine());
  // Size, safe area and log capture are in place before Ui() is called, because the move and its
  // log line are expected to have happened by the first check.
  screen.SetSize(c.screen.x, c.screen.y);
  screen.SetSafeArea({0.0f, 0.0f, static_cast<float>(c.screen.x), c.safeTop});
  engine::LogCapture log;
  InterfaceObjects& ui = Ui();
  EXPECT_NEAR(ui.safeArea.Top(), c.top, 1e-3);
  const engine::UiRect& header = *ui.safeArea.needInSafeZone.at(0);
  // Moving down is negative, so an inset of 85.33 puts the header at -85.33.
  EXPECT_NEAR(header.AnchoredPosition().y, c.headersMove ? -c.top : 0.0f, 1e-3);
  // Its top edge sits at the safe area's top (with the allowance), in screen pixels.
  const float scale = ui.canvas.ScaleFactor();
  const engine::Rect shown = header.ScreenRect();
  // For the 96 pixel notch at scale 1 the edge is expected at 1824 + 10.67 = 1834.67, which is
  // also 1920 - 85.33. A header that does not move keeps its edge at the screen's top.
  EXPECT_NEAR(shown.y + shown.height, c.headersMove ? c.safeTop + scale * 1920.0f / 180.0f : c.screen.y, 0.5f);
  EXPECT_EQ(log.Contains(engine::LogLevel::Info, "MoveToSafeArea top="), c.headersMove);
  EXPECT_FLOAT_EQ(ui.canvas.MatchFactor(), c.match);
}

// The tablet expects the same -10.67 although its screen is 2000 pixels high, since the inset is
// in canvas units. The last argument turns the case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaTest,
    ::testing::Values(SafeAreaCase{"NoNotch", {1080, 1920}, 1920.0f, -1920.0f / 180.0f, false, 0.0f},
                      SafeAreaCase{"Notch", {1080, 1920}, 1824.0f, 96.0f - 1920.0f / 180.0f, true, 0.0f},
                      SafeAreaCase{"ShallowNotch", {1080, 1920}, 1900.0f, 20.0f - 1920.0f / 180.0f, false, 0.0f},
                      SafeAreaCase{"Tablet", {1400, 2000}, 2000.0f, -1920.0f / 180.0f, false, 1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
