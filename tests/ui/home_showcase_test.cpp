/*
 * Covers the parts of home that change without a match being played: the showcase train, trying on
 * skins, the skill stock, the daily popup that opens by itself and the launch loading screen.
 * Tests on one profile share a fixture class, while the table-driven ones build a whole scene for
 * each row, because the profile has to be in place before the scene is. Labels and icons are not
 * tied to the profile, so after a direct change to it the tests call RefreshAll before looking.
 */
#include "arena/demo_train.hpp"
#include "match/cube.hpp"
#include "tests/ui/home_fixture.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/home/loading_aoa.hpp"
#include "ui/home/skill_number_info.hpp"
#include "ui/home/video_ads_icon.hpp"
#include "ui/meta/daily_reward_popup.hpp"

namespace {

class ShowcaseTest : public test::HomeFixture {
 protected:
  // Four started matches pick the backdrop: 4 % 3 = 1 is the index expected below.
  ShowcaseTest() : HomeFixture([](UserData& user) { user.startGameCount = 4; }) {}
};

TEST_F(ShowcaseTest, SkinsRespawnOnlyWhenChangedAndTheBackdropFollowsTheMatchCount) {
  DemoTrain& showcase = scene->showcase;
  ASSERT_TRUE(showcase.Running());
  EXPECT_EQ(showcase.BackgroundIndex(), 1) << "4 started matches, 3 backdrops";
  // The pointer is kept to tell a respawn from a change that did nothing: asking for the skin
  // already worn must leave this very cube in place.
  Cube* head = showcase.CubeAt(0);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->Level, 2);
  EXPECT_EQ(showcase.CubeAt(2)->Level, 0);
  showcase.ChangeSkin(showcase.SkinId());
  EXPECT_EQ(showcase.CubeAt(0), head) << "the same skin is not spawned again";
  const std::int32_t skin = showcase.SkinId();
  showcase.Stop();
  EXPECT_FALSE(showcase.Running());
  EXPECT_EQ(showcase.CubeAt(0), nullptr);
  // Stop forgets the skin as well as the cubes. If it kept the id, asking for the same skin again
  // would look like no change and the train would stay empty.
  EXPECT_EQ(showcase.SkinId(), DemoTrain::NONE);
  showcase.ActiveAndRun(skin, 0);
  EXPECT_NE(showcase.CubeAt(0), nullptr) << "after a stop the same skin comes back";

  // The trail shows from the fifth point to the end of the lap, or all the way round.
  engine::ParticleEffect* trail = showcase.Fx();
  ASSERT_NE(trail, nullptr);
  showcase.OnWaypointChange(DemoTrain::FX_START_WAYPOINT);
  EXPECT_TRUE(trail->IsPlaying());
  showcase.OnWaypointChange(0);
  EXPECT_FALSE(trail->IsPlaying());
  // With this set, passing waypoint 0, which ended the trail a moment ago, must leave it playing.
  showcase.SetAlwaysShowFx(true);
  showcase.OnWaypointChange(DemoTrain::FX_START_WAYPOINT);
  showcase.OnWaypointChange(0);
  EXPECT_TRUE(trail->IsPlaying());

  // The target is counted from the starting position, not from where the camera is, so lowering it
  // a second time must end at the same point and not 2 * CAMERA_DROP down.
  const glm::vec3 lowered = showcase.CameraStartPos() - glm::vec3(0.0f, DemoTrain::CAMERA_DROP, 0.0f);
  showcase.MovePreviewCam(true, 0.3f);
  RunFrames(30);
  showcase.MovePreviewCam(true, 0.3f);
  RunFrames(30);
  EXPECT_NEAR(glm::distance(showcase.CameraOffset(), lowered), 0.0f, 1e-4f) << "lowered once, not twice";
}

TEST_F(ShowcaseTest, TryingASkinAndBrowsingTheNotOwnedOnes) {
  HomeUI& home = scene->home;
  // With fewer than two skins to browse, first and last would be the same and the wrap-around
  // could not be seen.
  ASSERT_GE(home.NotOwnedIds().size(), 2u);
  EXPECT_TRUE(home.trySkinGroup->IsOn());
  // Browsing back from the first wraps to the last.
  while (home.ShowingSkinId() != home.NotOwnedIds().front()) home.OnChangeNotOwnedSkinClick(true);
  home.OnChangeNotOwnedSkinClick(false);
  EXPECT_EQ(home.ShowingSkinId(), home.NotOwnedIds().back());
  EXPECT_EQ(scene->showcase.SkinId(), home.NotOwnedIds().back());

  VideoAdsIcon* icon = Find("TrySkinButton")->Object().FindInTree<VideoAdsIcon>();
  ASSERT_NE(icon, nullptr);
  UserData::Cache().skipTicket = 0;
  // Both the cached profile and the store are brought up to date before the icons are told to
  // refresh.
  UserData::Cache().Save();
  VideoAdsIcon::RefreshAll();
  EXPECT_FALSE(icon->ShowsTicket());
  UserData::Cache().skipTicket = 1;
  UserData::Cache().Save();
  VideoAdsIcon::RefreshAll();
  EXPECT_TRUE(icon->ShowsTicket());
  EXPECT_EQ(home.skipTicketNumber->GetText(), "1");

  // Remembered before the press, because trying the skin hides the group and spends the ticket,
  // after which the browsing state is no longer something to rely on.
  const std::int32_t tried = home.ShowingSkinId();
  Press("TrySkinButton");
  EXPECT_EQ(UserData::Cache().SkinId(), tried) << "the skin is tried for the next match";
  EXPECT_FALSE(home.trySkinGroup->IsOn());
  EXPECT_EQ(scene->showcase.SkinId(), tried);
  EXPECT_EQ(home.skipTicketNumber->GetText(), "0");
  home.trySkinGroup->SetOn(true);  // a hidden icon catches up when it shows again
  EXPECT_FALSE(icon->ShowsTicket()) << "the last ticket spent";
}

TEST_F(ShowcaseTest, SkillStockShowsAGreenPlusForNoneAndRefreshesEverywhere) {
  SkillNumberInfo& info = *scene->home.skillNumberInfo;
  UserData& user = UserData::Cache();
  // Adding the negative of the present stock brings it to exactly 0, whatever number the profile
  // starts with.
  user.AddSkillNumber(SkillType::Magnet, -user.GetSkillNumber(SkillType::Magnet));
  SkillNumberInfo::RefreshAll();
  engine::Text& magnet = *info.skillNumberText[static_cast<std::size_t>(SkillType::Magnet)];
  EXPECT_EQ(magnet.GetText(), "+");
  EXPECT_EQ(magnet.GetColor(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
  user.AddSkillNumber(SkillType::Magnet, 1);
  // The stock alone does not change the label. The refresh has to restore the colour too, or the
  // "1" would stay green from the "+" before it.
  SkillNumberInfo::RefreshAll();
  EXPECT_EQ(magnet.GetText(), "1");
  EXPECT_EQ(magnet.GetColor(), engine::WHITE);
}

// The first daily popup opens by itself, from its button, once the player has played enough, once.
TEST(HomeAutoPopupTest, OpensTheDailyPopupOnceAndKeepsTheOfferWhileNoneIsPluggedIn) {
  struct Case {
    std::int32_t started, tutPopupIdx;
    bool plugged;
    bool opened;
    std::int32_t tutAfter;
  } cases[] = {
      {2, 0, true, true, 1},     // due: opens, spent
      {1, 0, true, false, 0},    // below the level: nothing, not spent
      {5, 1, true, false, 1},    // spent already: never again
      {2, 0, false, false, 0},   // no daily popup in the scene: logged, kept for later
  };
  for (const Case& c : cases) {
    // A fixture made by hand for each row, as the profile must be written before the scene is
    // built. TestBody is pure virtual in gtest's Test class and has to be defined for an object to
    // exist.
    struct Fixture : test::HomeFixture {
      explicit Fixture(const Case& k)
          : HomeFixture([k](UserData& user) {
              user.startGameCount = k.started;
              user.tutPopupIdx = k.tutPopupIdx;
            }) {}
      void TestBody() override {}
    } f(c);
    // Plugging in an empty entry takes the daily popup away from the button, which gives the row
    // where nothing can be opened.
    if (!c.plugged) f.scene->home.metaPopups.Plug(MetaButton::Daily, {});
    f.scene->home.CheckAndShowAutoPopup();
    // The condition is never true, so this simply runs 60 frames, time enough for a popup to come
    // up or to prove that none does.
    f.RunUntil([] { return false; }, 60);
    const DailyRewardPopup* daily = f.CanvasRoot().FindInTree<DailyRewardPopup>(true);
    EXPECT_EQ(daily && daily->IsOpen(), c.opened) << c.started << "/" << c.tutPopupIdx;
    if (daily) {
      EXPECT_EQ(daily->startButton.Get(), f.Find("DailyButton"));
    }
    // Read from the store and not from the cache, so the test also shows that the spent offer was
    // saved.
    EXPECT_EQ(UserData::Load().tutPopupIdx, c.tutAfter);
  }
}

// The launch loading screen waits for an app-open ad at most its bound.
TEST(LaunchLoadingTest, WaitsForTheAppOpenAdAtMostItsBound) {
  const struct {
    std::int32_t started;
    double fillRate;
    double atLeast, atMost;
  } cases[] = {
      {0, 1.0, 2.0, 2.1},   // a new player gets no app-open ad: frame and bar only
      {1, 0.0, 8.5, 8.6},   // no ad ever comes: the full bound, then home
      {1, 1.0, 2.0, 8.4},   // the ad comes early: the bar still finishes
  };
  for (const auto& c : cases) {
    struct Fixture : test::HomeFixture {
      Fixture(std::int32_t started, double fill)
          : HomeFixture([started](UserData& user) { user.startGameCount = started; }, true) {
        // Runs after the base constructor, which has already built the scene and run two frames,
        // so the rate applies from this point on.
        sdk::AdsSdk::Of(Engine()).SetFillRate(fill);
      }
      void TestBody() override {}
    } f(c.started, c.fillRate);
    const double start = f.Clock().RealTime();
    ASSERT_NE(LoadingAOA::I(), nullptr);
    f.RunUntil([] { return LoadingAOA::I() == nullptr; }, 1200);
    const double shown = f.Clock().RealTime() - start;
    EXPECT_EQ(LoadingAOA::I(), nullptr);
    // The clock is read after those two frames, so the time measured falls slightly short of the
    // time on screen: about 0.03 seconds at 60 frames a second, which the 0.05 absorbs.
    EXPECT_GE(shown, c.atLeast - 0.05) << c.started << " " << c.fillRate;
    EXPECT_LE(shown, c.atMost) << c.started << " " << c.fillRate;
    EXPECT_TRUE(f.scene->home.main->IsOn());
  }
}

}  // namespace
