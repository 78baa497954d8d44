/*
 * Builds the camera rig and checks that it starts on the home camera, then switches to the game
 * camera, has it follow a train and projects the train onto the screen to see that it lands near
 * the middle.
 */
#include "content/camera_rig.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "match/camera_manager.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

class CameraRigTest : public test::EngineFixture {};

TEST_F(CameraRigTest, StartsAtHomeAndItsGameCameraSeesTheFollowedTrainInTheMiddle) {
  CameraManager& cameras = CameraRig::Create(Scene());
  RunFrames(1);
  ASSERT_NE(cameras.homeCam.Get(), nullptr);
  ASSERT_NE(cameras.basicGameCam.Get(), nullptr);
  EXPECT_TRUE(cameras.homeCam->IsActive());
  EXPECT_FALSE(cameras.basicGameCam->IsActive());
  EXPECT_TRUE(cameras.basicGameCam->RendersDepthTexture());
  EXPECT_FLOAT_EQ(cameras.startFieldOfView, 50.0f);
  EXPECT_EQ(cameras.startOffset, cameras.basicGameCam->GetTransform().Position());

  engine::SceneObject& train = Scene().CreateObject("Train");
  // Away from the origin, so the camera must really move with its target to keep it centred.
  train.GetTransform().SetPosition({7, 0, -4});
  cameras.SwitchGameCam(nullptr);
  cameras.SetTarget(&train);
  RunFrames(1);
  const glm::vec3 seen = cameras.GameCam()->WorldToScreen(train.GetTransform().Position());
  const glm::vec2 screen = engine::Screen::Of(Engine()).Size();
  // A positive z means the train is in front of the camera; a point behind it could also project
  // near the middle.
  EXPECT_GT(seen.z, 0.0f);
  EXPECT_NEAR(seen.x, screen.x * 0.5f, screen.x * 0.05f);
  EXPECT_NEAR(seen.y, screen.y * 0.5f, screen.y * 0.1f);
}

}  // namespace
