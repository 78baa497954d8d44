/*
 * Checks the camera's projection against numbers worked out by hand, then the choice of the main
 * camera and the limits the screen puts on its size and safe area. World points go through
 * WorldToScreen to pixels and depth, and back through ScreenToWorld and the ray, with the view and
 * projection matrices as a second route that must agree. The expected pixels rest on a screen of
 * 1080 x 1920 with its origin at the bottom left.
 */
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "tests/support/engine_fixture.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <utility>

namespace {

using engine::Camera;
using engine::Screen;

class CameraTest : public test::EngineFixture {
 protected:
  // Each call creates a new scene object to hold the camera, so a test can have several at once
  // and switch them or their objects separately.
  Camera& MakeCamera(const char* name = "Camera") {
    engine::SceneObject& object = Scene().CreateObject(name);
    return object.Add<Camera>();
  }
};

// x and y are allowed a hundredth, z only a thousandth. The label tells which table row or point
// failed.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.z, expected.z, 0.001f) << what;
}

TEST_F(CameraTest, WorldToScreenGivesPixelsAndDepthAheadAtTheEdgesAndBehind) {
  Camera& camera = MakeCamera();  // at the origin looking along +z, 60° vertical, 1080 x 1920
  // Half the visible height at depth 10 is 10 * tan(30°), about 5.77, and the width follows from
  // the aspect: 5.77 * 0.5625, about 3.25. The same offset at depth 20 reaches half as far from
  // the centre, 540 + 270 = 810 pixels.
  const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));  // at depth 10
  const float halfWidth = halfHeight * 1080.0f / 1920.0f;
  struct Case {
    const char* what;
    glm::vec3 world;
    glm::vec3 screen;
  } cases[] = {
      {"straight ahead", {0, 0, 10}, {540, 960, 10}},
      {"top edge", {0, halfHeight, 10}, {540, 1920, 10}},
      {"bottom-left corner", {-halfWidth, -halfHeight, 10}, {0, 0, 10}},
      {"right edge", {halfWidth, 0, 10}, {1080, 960, 10}},
      {"half way to the right, farther", {halfWidth, 0, 20}, {810, 960, 20}},
      {"straight behind", {0, 0, -5}, {540, 960, -5}},
      // Behind the camera the point comes out mirrored through the centre.
      {"behind and to the right", {halfWidth, halfHeight, -10}, {0, 0, -10}},
  };
  for (const Case& c : cases) ExpectNear(camera.WorldToScreen(c.world), c.screen, c.what);
  // At depth 0 the perspective divide has no result, so the point's sideways offset is ignored and
  // the screen centre comes back.
  ExpectNear(camera.WorldToScreen({3, 2, 0}), {540, 960, 0}, "in the camera's plane: no projection");
}

TEST_F(CameraTest, ProjectionFollowsTheTransformAndInvertsBackToTheWorld) {
  Camera& camera = MakeCamera();
  // From (0, 10, -10) the origin is sqrt(200), about 14.14, away and lies on the view axis once
  // the camera is pitched by 45°, so that distance is also its depth.
  camera.GetTransform().SetPosition({0, 10, -10});
  camera.GetTransform().SetAngles({45, 0, 0});  // pitched down onto the origin
  ExpectNear(camera.WorldToScreen({0, 0, 0}), {540, 960, std::sqrt(200.0f)}, "the origin it looks at");
  EXPECT_LT(camera.WorldToScreen({2, 0, 0}).x, 1080.0f);
  EXPECT_GT(camera.WorldToScreen({2, 0, 0}).x, 540.0f) << "+x is right on the screen";
  EXPECT_GT(camera.WorldToScreen({0, 0, 3}).y, 960.0f) << "farther along the ground is higher on the screen";

  for (const glm::vec3 p : {glm::vec3(1, 0, 0), glm::vec3(-3, 1, 4), glm::vec3(0.5f, -2, 9)}) {
    const glm::vec3 s = camera.WorldToScreen(p);
    ExpectNear(camera.ScreenToWorld(s), p, "screen point and depth lead back to the world point");
    const engine::Ray ray = camera.ScreenToWorldRay(glm::vec2(s));
    // The cross product of two unit vectors has the length of the sine of the angle between them,
    // so zero means the ray runs along the line to the point.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(p - ray.origin))), 0.0f, 1e-4f);
    // The renderer's matrices agree with the projection.
    const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(p, 1.0f);
    // Dividing by w gives coordinates from -1 to 1; halving and adding 0.5 maps them to 0 to 1,
    // ready to scale to pixels.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1080.0f, s.x, 0.05f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 1920.0f, s.y, 0.05f);
  }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  Camera& camera = MakeCamera();
  EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);
  Screen::Of(Engine()).SetSize(1536, 2048);
  EXPECT_FLOAT_EQ(camera.Aspect(), 0.75f);
  // A value set by hand overrides the screen's ratio, and 0 hands control back to the screen: 1536
  // / 2048 = 0.75.
  camera.SetAspect(2.0f);
  EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
  camera.SetAspect(0.0f);
  EXPECT_FLOAT_EQ(camera.Aspect(), 0.75f);
}

TEST_F(CameraTest, ViewDistancesAreKeptAndShapeTheProjection) {
  Camera& camera = MakeCamera();
  // With a near distance of 0 all depths would project to the same value, and with near equal to
  // far the projection would divide by zero, so the setter adjusts such requests instead of
  // storing them.
  struct Case {
    float nearAsked, farAsked, nearKept, farKept;
  } cases[] = {
      {1.0f, 50.0f, 1.0f, 50.0f},
      {0.0f, 10.0f, 1e-4f, 10.0f},    // near stays above 0
      {5.0f, 2.0f, 5.0f, 5.005f},     // far stays beyond near
  };
  for (const Case& c : cases) {
    camera.SetViewDistances(c.nearAsked, c.farAsked);
    EXPECT_FLOAT_EQ(camera.NearDistance(), c.nearKept) << c.nearAsked;
    EXPECT_FLOAT_EQ(camera.FarDistance(), c.farKept) << c.farAsked;
  }
  camera.SetViewDistances(2.0f, 40.0f);
  // The near plane maps to -1 and the far plane to 1. The points are given in view space, where
  // depth is positive z, so no view matrix is needed.
  for (const auto& [depth, ndcZ] : {std::pair{2.0f, -1.0f}, std::pair{40.0f, 1.0f}}) {
    const glm::vec4 clip = camera.ProjectionMatrix() * glm::vec4(0.0f, 0.0f, depth, 1.0f);
    EXPECT_NEAR(clip.z / clip.w, ndcZ, 1e-5f) << "depth " << depth;
  }
}

TEST_F(CameraTest, MainIsTheActiveCameraWithTheHighestOrder) {
  EXPECT_EQ(Camera::Main(Engine()), nullptr);
  Camera& home = MakeCamera("Home");
  Camera& game = MakeCamera("Game");
  game.SetOrder(1);
  EXPECT_EQ(Camera::Main(Engine()), &game);
  game.SetOn(false);
  EXPECT_EQ(Camera::Main(Engine()), &home);
  home.Object().SetOn(false);
  EXPECT_EQ(Camera::Main(Engine()), nullptr);
  game.SetOn(true);
  // The game camera is switched on again first, so it would be the main one if it still counted.
  // The check follows a frame later, and the reference is not used after the destruction.
  Scene().Destroy(game.Object());
  RunFrames(1);
  EXPECT_EQ(Camera::Main(Engine()), nullptr);
}

TEST_F(CameraTest, ScreenRefusesBadSizesAndClipsTheSafeArea) {
  Screen& screen = Screen::Of(Engine());
  EXPECT_EQ(screen.Width(), 1080);
  EXPECT_EQ(screen.Height(), 1920);
  // Capturing starts before the bad calls so that their messages can be searched. Refused values
  // leave the previous ones in place.
  engine::LogCapture log;
  screen.SetSize(0, 100);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "0 x 100"));
  EXPECT_EQ(screen.Width(), 1080);

  // The area spans x from -10 to 1090 and is cut to 0 to 1080. A rectangle starting at x = 2000
  // shares nothing with the screen, so it is refused and the earlier area stays.
  screen.SetSafeArea({-10, 0, 1100, 1800});  // a notch of 120 pixels at the top
  EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 0, 1080, 1800}));
  screen.SetSafeArea({2000, 0, 10, 10});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not overlap"));
  EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 0, 1080, 1800}));
  screen.SetSize(1920, 1080);
  EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 0, 1920, 1080})) << "a new size starts with the whole screen";
}

}  // namespace
