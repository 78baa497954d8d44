/*
 * Runs a CameraManager in a small scene with one home camera and two game cameras, and checks
 * which of them is active, how the view follows a train and widens with its level, and how a shake
 * ends. The fixture's constructor wires the cameras and runs a frame, so a test body can read the
 * start values at once. Tests that need a game camera call SwitchGameCam first, because size
 * changes and shakes have no effect while the home camera is on. Expected positions and view
 * widths are worked out from OFFSET and START_FOV.
 */
#include "match_fixture.hpp"

#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "match/camera_manager.hpp"
#include "match/camera_setup.hpp"
#include "profile/accessibility_settings.hpp"

#include <gtest/gtest.h>

namespace {

class CameraManagerTest : public test::MatchFixture {
 protected:
  static constexpr glm::vec3 OFFSET{0.0f, 18.0f, -12.0f};
  static constexpr float START_FOV = 40.0f;

  CameraManagerTest() {
    engine::SceneObject& managerObject = Scene().CreateObject("CameraManager");
    home = &AddCamera("HomeCam", {0, 5, -10});
    basic = &AddCamera("BasicGameCam", OFFSET);
    basic->SetFieldOfView(START_FOV);
    // Both game cameras begin switched off, which leaves the home camera as the one in use until a
    // test switches.
    basic->SetOn(false);
    arena = &AddCamera("ArenaCam", {0, 30, -20});
    arena->SetOn(false);
    cameras = &managerObject.Add<CameraManager>();
    cameras->homeCam = home;
    cameras->basicGameCam = basic;
    // The manager needs a frame to take its start offset and field of view from the basic camera;
    // the first test reads both straight away.
    RunFrames(1);
  }

  engine::Camera& AddCamera(const char* name, glm::vec3 at) {
    engine::SceneObject& object = Scene().CreateObject(name);
    object.GetTransform().SetPosition(at);
    // Each camera looks along minus OFFSET. The basic one stands at (0, 18, -12) and so looks at
    // the origin, which means a target seen from exactly OFFSET away lies in the middle of the
    // picture.
    object.GetTransform().LookAt(at - OFFSET);
    engine::Camera& camera = object.Add<engine::Camera>();
    object.Add<CameraSetup>();
    return camera;
  }

  engine::Camera* home = nullptr;
  engine::Camera* basic = nullptr;
  engine::Camera* arena = nullptr;
  CameraManager* cameras = nullptr;
};

TEST_F(CameraManagerTest, StartsFromTheBasicGameCamera) {
  EXPECT_FLOAT_EQ(cameras->startFieldOfView, START_FOV);
  EXPECT_EQ(cameras->startOffset, OFFSET);
  EXPECT_TRUE(basic->RendersDepthTexture());
}

TEST_F(CameraManagerTest, SwitchesBetweenHomeAndTheGameCameraOfTheDevice) {
  for (const bool useBasic : {true, false}) {
    cameras->useBasicGameCam = useBasic;
    cameras->SwitchGameCam(arena);
    engine::Camera* expected = useBasic ? basic : arena;
    EXPECT_EQ(cameras->GameCam(), expected);
    EXPECT_FALSE(home->IsActive());
    EXPECT_EQ(basic->IsActive(), useBasic);
    EXPECT_EQ(arena->IsActive(), !useBasic);

    // Moved off the origin first, so the zero position checked below can be told from one that was
    // simply left alone.
    cameras->GetTransform().SetPosition({3, 0, 4});
    cameras->SwitchHomeCam();
    EXPECT_EQ(cameras->GameCam(), nullptr);
    EXPECT_TRUE(home->IsActive());
    EXPECT_FALSE(expected->IsActive());
    EXPECT_EQ(cameras->GetTransform().Position(), glm::vec3(0.0f));
  }
  // An arena without a camera of its own plays with the basic one.
  cameras->SwitchGameCam(nullptr);
  EXPECT_EQ(cameras->GameCam(), basic);
  EXPECT_TRUE(basic->IsActive());
}

TEST_F(CameraManagerTest, TheViewWidensWithTheLevelUpToItsLimit) {
  cameras->SwitchGameCam(arena);
  // The factor is 1 + 0.05 per level: level 10 gives 1.5 and level 13 gives 1.65. Levels from 14
  // on are ignored, not clamped: 14 and 30 keep the 1.65 of level 13, and 20 keeps the 1.05 that
  // level 1 set just before. The order of the cases therefore matters.
  const struct {
    int level;
    float times;
  } cases[] = {{0, 1.0f}, {10, 1.5f}, {13, 1.65f}, {14, 1.65f}, {30, 1.65f}, {1, 1.05f}, {20, 1.05f}};
  for (const auto& c : cases) {
    cameras->ChangeSize(c.level);
    RunSeconds(0.1);
    // Level 0 starts at its goal and levels from 14 on change nothing, so those cases have no
    // movement to catch after 0.1 s. The others must still be on their way then and have arrived
    // by 0.3 s.
    if (c.times != 1.0f && c.level < 14) {
      EXPECT_NE(basic->FieldOfView(), c.times * START_FOV);  // still moving
    }
    RunSeconds(0.2);
    EXPECT_NEAR(basic->FieldOfView(), c.times * START_FOV, 1e-3f) << "level " << c.level;
  }
  cameras->SwitchHomeCam();
  cameras->ChangeSize(10);  // no game camera at home
  RunSeconds(0.3);
  // The last case of the loop left 1.05, so the width stays at 42; had level 10 been applied, it
  // would be 60.
  EXPECT_NEAR(basic->FieldOfView(), 1.05f * START_FOV, 1e-3f);
}

TEST_F(CameraManagerTest, TheGameCameraKeepsThePlayersHeadInView) {
  cameras->SwitchGameCam(arena);
  Train& train = MakeTrain({4, 3, 2}, {0, 0, 0}, 0.0f, 0, true);
  cameras->SetTarget(&train.Object());
  cameras->ChangeSize(train.Level());
  const glm::vec2 screen = engine::Screen::Of(Engine()).Size();
  const glm::vec3 turns[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, -1}, {0, 0, -1}};
  for (const glm::vec3& turn : turns) {
    train.ChangeDirect(turn);
    for (int second = 0; second < 3; ++second) {
      RunSeconds(1.0);
      const glm::vec3 head = train.HeadCube->GetTransform().Position();
      // The head must have left the origin, or the checks below would also hold for a train that
      // never moved.
      EXPECT_GT(glm::length(glm::vec2(head.x, head.z)), 0.0f);
      const glm::vec3 seen = basic->WorldToScreen(head);
      EXPECT_GT(seen.z, 0.0f);
      // The train's transform is where its head is carried; the head may trail it by
      // one step, so it stays within a few pixels of the middle.
      EXPECT_NEAR(seen.x, screen.x * 0.5f, 20.0f);
      EXPECT_NEAR(seen.y, screen.y * 0.5f, 20.0f);
      // Exact equality: the camera follows the train's transform without lag, also right after a
      // turn.
      EXPECT_EQ(basic->GetTransform().Position(), train.GetTransform().Position() + OFFSET);
    }
  }
}

TEST_F(CameraManagerTest, AShakeComesBackToRestEvenWhenANewOneCutsItShort) {
  cameras->SwitchGameCam(arena);
  const glm::quat rest = basic->GetTransform().LocalRotation();
  engine::Random game = Engine().GameRandom();  // a shake must leave the seeded game stream alone
  cameras->Shake(0.5f, {2, 2, 0});
  RunSeconds(0.2);
  EXPECT_GT(glm::length(glm::eulerAngles(basic->GetTransform().LocalRotation()) - glm::eulerAngles(rest)), 1e-4f);
  // The second shake starts 0.2 s into the first, while the camera is tilted. If it took that tilt
  // for its rest pose, the camera would stay askew after the 0.6 s.
  cameras->Shake(0.5f, {2, 2, 0});
  RunSeconds(0.6);
  const glm::quat after = basic->GetTransform().LocalRotation();
  EXPECT_NEAR(glm::dot(after, rest), 1.0f, 1e-5f);
  // The copy was taken before the shakes, so both generators give the same next number as long as
  // nothing was drawn from the live one in between.
  EXPECT_EQ(game.Generator()(), Engine().GameRandom().Generator()());
  cameras->SwitchHomeCam();
  EXPECT_FALSE(cameras->Shake(0.5f, {2, 2, 0}));
}

TEST_F(CameraManagerTest, WithReducedMotionNothingShakesButTheViewStillWidensWithTheLevel) {
  cameras->SwitchGameCam(arena);
  AccessibilitySettings::SetReducedMotion(true);
  const glm::quat rest = basic->GetTransform().LocalRotation();
  EXPECT_FALSE(cameras->Shake(CameraManager::KILL_SHAKE_TIME, CameraManager::KILL_SHAKE_STRENGTH));
  cameras->ChangeSize(10);
  // The rotation is compared on each frame, since a shake that came back to rest would not show in
  // a single check at the end.
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    ASSERT_EQ(basic->GetTransform().LocalRotation(), rest) << "frame " << frame;
  }
  // How far the player sees is play, not decoration: it follows the level as ever.
  EXPECT_NEAR(basic->FieldOfView(), 1.5f * START_FOV, 1e-3f);
  AccessibilitySettings::SetReducedMotion(false);
  EXPECT_TRUE(cameras->Shake(CameraManager::KILL_SHAKE_TIME, CameraManager::KILL_SHAKE_STRENGTH))
      << "the next shake after the switch is off plays";
}

}  // namespace
