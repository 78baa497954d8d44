/*
 * Drives rigid bodies and colliders through single physics steps and checks where they end up, how
 * fast they move, what a ray meets and which contacts are delivered. The usual path is to build
 * objects with the fixture's helpers, change a body, transform or collider, call RunSteps, then
 * read the transform, the velocity or the contact log. Changes to a transform or a push only show
 * after a step, while Teleport, Kick and SetSize are checked without one. Loops that reuse a scene
 * destroy their objects and run a frame before the next round.
 */
#include "tests/engine/physics/physics_fixture.hpp"

#include "engine/core/log.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace test {
namespace {

using engine::PhysicsWorld;

// The forces test relies on this being 0.02 s: its expected speed of 0.6 does not follow the
// constant if that changes.
constexpr float STEP = engine::Clock::FIXED_STEP;

// Runs one diagonal motion two ways, moved by DriveTo each step and flung once with a velocity,
// and expects the same path from both. The wall may take away only the x part of the motion.
TEST_F(PhysicsTest, BodyDrivenIntoWallStopsAtItAndSlidesAlong) {
  // Wall face at x = 1.5; a unit cube stops with its centre near x = 1.
  Wall("wall", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 40.0f});
  const glm::vec3 perStep = glm::vec3(1.0f, 0.0f, 1.0f) * (1.5f * STEP);  // 1.5 units/s on each axis
  enum class Drive { DriveTo, Flung };
  for (Drive drive : {Drive::DriveTo, Drive::Flung}) {
    SCOPED_TRACE(drive == Drive::DriveTo ? "moved each step" : "flung once");
    engine::SceneObject& cube = Cube("cube", {0.0f, 0.5f, 0.0f});
    engine::RigidBody& body = Body(cube);
    if (drive == Drive::Flung) body.SetVelocity(perStep / STEP);
    // Damping acts on velocity, so a driven cube must still cover the full perStep of each move in
    // z.
    if (drive == Drive::DriveTo) body.SetLinearDamping(3.0f);  // must not shorten a move
    for (int i = 0; i < 100; ++i) {
      // The target is measured from where the body is now, so x asks to enter the wall again each
      // step and never builds up a backlog.
      if (drive == Drive::DriveTo) body.DriveTo(body.Position() + perStep);
      RunSteps(1);
    }
    const glm::vec3 p = cube.GetTransform().Position();
    EXPECT_GT(p.x, 0.95f);
    EXPECT_LE(p.x, 1.0f);
    EXPECT_NEAR(p.z, 100 * perStep.z, 0.05f);  // slid the whole way along the wall
    // Exact equality: neither gravity nor contact with the wall, whose top is at y = 0.5, may
    // shift the height.
    EXPECT_EQ(p.y, 0.5f);
    const glm::vec3 v = body.Velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    // Moving leaves no velocity behind; a flung body keeps sliding.
    EXPECT_NEAR(v.z, drive == Drive::DriveTo ? 0.0f : perStep.z / STEP, 1e-4f);
    EXPECT_GE(Log(cube).Stays("wall"), 1);
    // The cube has to be gone before the next round puts another one at the same start.
    Scene().Destroy(cube);
    RunFrames(1);
  }
}

TEST_F(PhysicsTest, TeleportsGoThroughWallsAndATransformSetDirectlyIsOne) {
  Wall("wall", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 40.0f});
  engine::SceneObject& cube = Cube("cube", {0.0f, 0.0f, 0.0f});
  engine::RigidBody& body = Body(cube);

  // The wall fills x = 1.5 to 2.5, so a swept move from 0 to 4 would have been stopped at it.
  body.Teleport({4.0f, 0.0f, 0.0f});
  EXPECT_EQ(body.Position(), glm::vec3(4.0f, 0.0f, 0.0f));
  cube.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});  // the body follows at the next step
  RunSteps(1);
  // 60 moves of 0.1 would take the cube from 6 to 0. It stops when its own half width meets the
  // far face, at 2.5 + 0.5 = 3.
  for (int i = 0; i < 60; ++i) {  // back toward the wall, whose far face is at x = 2.5
    body.DriveTo(body.Position() - glm::vec3(0.1f, 0.0f, 0.0f));
    RunSteps(1);
  }
  EXPECT_GE(body.Position().x, 3.0f);
  EXPECT_LT(body.Position().x, 3.05f);
}

TEST_F(PhysicsTest, ForcesImpulsesAndDampingUseTheBodysMassAcrossShapeChanges) {
  engine::SceneObject& cube = Cube("cube", {0.0f, 0.0f, 0.0f});
  engine::RigidBody& body = Body(cube);
  body.SetMass(2.0f);
  // At three times the size the volume is 27 times larger. The mass set by hand must outlast the
  // rebuild, or the speeds below come out wrong.
  cube.GetTransform().SetLocalScale(glm::vec3(3.0f));  // rebuilds the shape at the next step
  body.Push({10.0f, 5.0f, 0.0f});
  RunSteps(1);
  // One step of force changes speed by force × time / mass: 10 × 0.02 / 2 = 0.1.
  EXPECT_NEAR(body.Velocity().x, 10.0f * STEP / 2.0f, 1e-5f);
  // The push had an upward part of 5, yet bodies gain no vertical speed.
  EXPECT_EQ(body.Velocity().y, 0.0f);

  // An impulse acts at once, without a step: 1 / 2 = 0.5 on top of the 0.1 from the push gives
  // 0.6.
  body.Kick({1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(body.Velocity().x, 0.6f, 1e-5f);
  body.SetLinearDamping(5.0f);
  RunSteps(10);
  // Damping of 5 over 10 steps of 0.02 s leaves about e^-1, or 0.37, of the speed: roughly 0.22,
  // well under the bound of 0.36.
  EXPECT_LT(body.Velocity().x, 0.6f * 0.6f);
  EXPECT_GT(body.Velocity().x, 0.0f);

  engine::LogCapture log;
  // A mass of zero is refused: the old value stays and an error is logged.
  body.SetMass(0.0f);
  EXPECT_EQ(body.Mass(), 2.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mass"));
}

TEST_F(PhysicsTest, RaycastHonoursMaskAndTriggersAndReturnsTheNearestHit) {
  Trigger("sensor", {2.0f, 0.0f, 0.0f}, glm::vec3(1.0f));   // near face at 1.5, layer 0
  engine::SceneObject& crate = Scene().CreateObject("crate");  // 3.5, layer 3
  // Neither the sensor's layer nor the wall layer, so the wall mask must look past the crate to
  // the near wall.
  crate.SetLayer(3);
  crate.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
  crate.Add<engine::BoxCollider>();
  Wall("near wall", {6.0f, 0.0f, 0.0f}, glm::vec3(1.0f));  // 5.5
  Wall("far wall", {8.0f, 0.0f, 0.0f}, glm::vec3(1.0f));   // 7.5

  struct Case {
    const char* name;
    std::uint32_t mask;
    bool triggers;
    glm::vec3 direction;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  // The wall is 5.5 away horizontally. A ray climbing at 45 degrees travels 5.5 × 1.414 = 7.78 to
  // cover that, which is still within its limit of 10.
  const float rising = 5.5f * std::sqrt(2.0f);
  // Distances count from x = 0 to the near faces. The rising ray is at y = 5.6 when it reaches a
  // wall only 0.5 high and still hits, because height is ignored; for the same reason a vertical
  // ray has nothing to meet.
  const Case cases[] = {
      {"everything solid", PhysicsWorld::ALL_LAYERS, false, {1, 0, 0}, 20.0f, "crate", 3.5f},
      {"triggers too", PhysicsWorld::ALL_LAYERS, true, {1, 0, 0}, 20.0f, "sensor", 1.5f},
      {"walls only", PhysicsWorld::WALL_MASK, false, {1, 0, 0}, 20.0f, "near wall", 5.5f},
      {"walls, too short", PhysicsWorld::WALL_MASK, false, {1, 0, 0}, 5.0f, nullptr, 0.0f},
      {"a layer with nothing on it", PhysicsWorld::LayerBit(5), false, {1, 0, 0}, 20.0f, nullptr, 0.0f},
      {"rising ray covers its horizontal part", PhysicsWorld::WALL_MASK, false, {1, 1, 0}, 10.0f, "near wall", rising},
      {"vertical ray", PhysicsWorld::ALL_LAYERS, true, {0, 1, 0}, 20.0f, nullptr, 0.0f},
      {"zero direction", PhysicsWorld::ALL_LAYERS, true, {0, 0, 0}, 20.0f, nullptr, 0.0f},
  };
  // Lifted off the colliders' centre height, so the check on point.y shows that the hit point
  // keeps the ray's own height.
  const glm::vec3 origin(0.0f, 0.1f, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<engine::RayHit> hit = Physics().Raycast(origin, c.direction, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->Name(), c.expected);
    EXPECT_EQ(hit->collider, hit->object->Find<engine::BoxCollider>());
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    const glm::vec3 expectedPoint = origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(hit->point.x, expectedPoint.x, 1e-4f);
    EXPECT_NEAR(hit->point.y, expectedPoint.y, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);
    // The normal stays flat even for the rising ray.
    EXPECT_EQ(hit->normal.y, 0.0f);
  }
}

TEST_F(PhysicsTest, CollidersFollowScaleChangesDownToZero) {
  enum class Setup { StaticBox, StaticSphere, BoxOnBody, BoxScaledThroughParent };
  const Setup setups[] = {Setup::StaticBox, Setup::StaticSphere, Setup::BoxOnBody, Setup::BoxScaledThroughParent};
  for (Setup setup : setups) {
    SCOPED_TRACE(static_cast<int>(setup));
    engine::SceneObject& root = Scene().CreateObject("root");
    // Except in the parent setup, shape and root are the same object, so scaling the root below
    // covers all four setups.
    engine::SceneObject& shape = setup == Setup::BoxScaledThroughParent ? Scene().CreateObject("shape", &root) : root;
    if (setup == Setup::StaticSphere)
      shape.Add<engine::SphereCollider>();
    else
      shape.Add<engine::BoxCollider>();
    if (setup == Setup::BoxOnBody) shape.Add<engine::RigidBody>();

    // A ray from x = -5 meets the near face at x = -0.5 × scale (unit box, or sphere of radius 0.5).
    const struct {
      // Zero comes before 2 to show that a collapsed shape grows back. At zero the half size is
      // held at MIN_HALF_SIZE, so the ray still has something to hit.
      float scale;
      float distance;
    } steps[] = {{1.0f, 4.5f}, {3.0f, 3.5f}, {0.0f, 5.0f - engine::Collider::MIN_HALF_SIZE}, {2.0f, 4.0f}};
    for (const auto& s : steps) {
      SCOPED_TRACE(s.scale);
      root.GetTransform().SetLocalScale(glm::vec3(s.scale));
      // A scale set on the transform reaches the collider in the step, so the ray has to come
      // after it.
      RunSteps(1);
      const auto hit = Physics().Raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f);
      ASSERT_TRUE(hit.has_value());
      EXPECT_NEAR(hit->distance, s.distance, 1e-4f);
    }
    Scene().Destroy(root);
    RunFrames(1);
  }
}

TEST_F(PhysicsTest, ChildCollidersMovedOnABodyAreFoundWhereTheyAreNow) {
  // Four parts of one body jump across the field within the body; the next step finds
  // their new touches, a touch goes on through a jump that its partner makes too, and a
  // part resized between steps is hit where it reaches now.
  engine::SceneObject& buddy = Cube("buddy", {6.0f, 0.0f, 6.0f});
  engine::SceneObject& carrier = Scene().CreateObject("carrier");
  carrier.Add<engine::RigidBody>();
  // Covers x = 5.5 to 6.5 and z = -7 to 13, which takes in the buddy now and all four parts after
  // their jump.
  engine::SceneObject& line = Trigger("line", {6.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 20.0f});
  std::vector<engine::SceneObject*> parts;
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& part = Scene().CreateObject("part " + std::to_string(i), &carrier);
    // The carrier stands at the origin, so local positions are also world positions. The parts sit
    // at z = 0, 2, 4 and 6.
    part.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f * static_cast<float>(i)});
    part.Add<engine::BoxCollider>(glm::vec3(0.5f));
    parts.push_back(&part);
  }
  RunSteps(1);
  EXPECT_EQ(Log(line).entries.size(), 1u);  // the buddy only
  EXPECT_EQ(Log(buddy).Begins("part 3"), 0);
  for (engine::SceneObject* part : parts) {
    const glm::vec3 p = part->GetTransform().LocalPosition();
    // Only x changes. Part 3 lands on (6, 0, 6), exactly where the buddy stands.
    part->GetTransform().SetLocalPosition({6.0f, 0.0f, p.z});
  }
  RunSteps(1);
  for (engine::SceneObject* part : parts) EXPECT_EQ(Log(line).Begins(part->Name()), 1) << part->Name();
  EXPECT_EQ(Log(buddy).Begins("part 3"), 1);
  parts[3]->GetTransform().SetLocalPosition({-6.0f, 0.0f, 6.0f});
  // Part and buddy both leave and meet again at the new place within one step, so this counts as a
  // stay and not as a second begin.
  Body(buddy).Teleport({-6.0f, 0.0f, 6.0f});
  RunSteps(1);
  EXPECT_EQ(Log(buddy).Begins("part 3"), 1);
  EXPECT_EQ(Log(buddy).Stays("part 3"), 1);

  // Grown to reach x = 4.5 .. 7.5: a ray along z at x = 4.8 meets it at z = -0.75 × 2.
  parts[0]->Find<engine::BoxCollider>()->SetSize(glm::vec3(3.0f));
  // No step runs between the resize and this ray, so the query itself must see the new size. The
  // line trigger starts at x = 5.5 and is out of the ray's way.
  const auto hit = Physics().Raycast({4.8f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 20.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, parts[0]);
  EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
}

}  // namespace
}  // namespace test
