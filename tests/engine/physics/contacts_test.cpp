#include "tests/engine/physics/physics_fixture.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace test {
namespace {

using engine::PhysicsWorld;

/// Deliveries naming `other` that `log` received after the delivery numbered `order`.
int NamedAfter(const ContactLog& log, const std::string& other, int order) {
  return static_cast<int>(std::count_if(log.entries.begin(), log.entries.end(),
                                        [&](const ContactLog::Entry& e) { return e.other == other && e.order > order; }));
}

TEST_F(PhysicsTest, TriggerReportsBeginOnceThenStayEachStepAndNothingOnceLeft) {
  engine::SceneObject& gate = Trigger("gate", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
  engine::SceneObject& cube = Cube("cube", {-5.0f, 0.0f, 0.0f});
  RunSteps(2);
  EXPECT_TRUE(Log(gate).entries.empty());

  cube.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  for (int step = 1; step <= 4; ++step) {
    RunSteps(1);
    SCOPED_TRACE(step);
    for (auto [log, other] : {std::pair{&Log(gate), "cube"}, std::pair{&Log(cube), "gate"}}) {
      EXPECT_EQ(log->Begins(other), 1);
      EXPECT_EQ(log->Stays(other), step - 1);
      EXPECT_TRUE(log->Last(other)->trigger);
    }
  }
  // Leaving under its own power: still overlapping at x = 1, clear at x = 2.5. The
  // step that carries it out reports nothing.
  Body(cube).DriveTo({1.0f, 0.0f, 0.0f});
  RunSteps(1);
  EXPECT_EQ(Log(gate).Stays("cube"), 4);
  Body(cube).DriveTo({2.5f, 0.0f, 0.0f});
  RunSteps(1);
  RunSteps(3);
  EXPECT_EQ(Log(gate).Stays("cube"), 4);
  EXPECT_EQ(Log(cube).Stays("gate"), 4);
  EXPECT_EQ(Log(gate).Begins("cube"), 1);
}

TEST_F(PhysicsTest, CubesReportTheirContactWithoutPushingEachOther) {
  engine::SceneObject& a = Cube("a", {0.0f, 0.0f, 0.0f});
  engine::SceneObject& b = Cube("b", {0.8f, 0.0f, 0.0f});
  RunSteps(3);
  EXPECT_EQ(a.GetTransform().Position(), glm::vec3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(b.GetTransform().Position(), glm::vec3(0.8f, 0.0f, 0.0f));
  EXPECT_EQ(Log(a).Begins("b"), 1);
  EXPECT_EQ(Log(a).Stays("b"), 2);
  EXPECT_EQ(Log(b).Begins("a"), 1);
  EXPECT_FALSE(Log(a).Last("b")->trigger);
  EXPECT_GT(Log(a).Last("b")->normal.x, 0.99f);  // from the receiver toward the other
  EXPECT_LT(Log(b).Last("a")->normal.x, -0.99f);

  // One moved straight through the other: neither is deflected.
  for (int i = 0; i < 15; ++i) {
    Body(a).DriveTo(Body(a).Position() + glm::vec3(0.2f, 0.0f, 0.0f));
    RunSteps(1);
  }
  EXPECT_NEAR(a.GetTransform().Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(a.GetTransform().Position().z, 0.0f, 1e-6f);
  EXPECT_EQ(b.GetTransform().Position(), glm::vec3(0.8f, 0.0f, 0.0f));
  EXPECT_EQ(Body(b).Velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, CollisionMatrixDecidesWhichLayersTouchAtAll) {
  Physics().SetLayersCollide(CUBE_LAYER, PhysicsWorld::WALL_LAYER, false);
  EXPECT_FALSE(Physics().LayersCollide(PhysicsWorld::WALL_LAYER, CUBE_LAYER));
  Wall("wall", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 10.0f});
  engine::SceneObject& cube = Cube("cube", {0.0f, 0.0f, 0.0f});
  auto driveToward = [&](float x) {
    for (int i = 0; i < 40; ++i) {
      Body(cube).DriveTo({x, 0.0f, 0.0f});
      RunSteps(1);
    }
  };
  driveToward(4.0f);
  EXPECT_NEAR(cube.GetTransform().Position().x, 4.0f, 1e-4f);  // straight through
  driveToward(2.0f);                                            // and back into the wall
  EXPECT_TRUE(Log(cube).entries.empty());

  cube.SetLayer(CUBE_LAYER + 1);  // a layer that meets walls: picked up at the next step, in place
  RunSteps(1);
  EXPECT_EQ(Log(cube).Begins("wall"), 1);
  Body(cube).Teleport({0.0f, 0.0f, 0.0f});
  driveToward(4.0f);
  EXPECT_LE(cube.GetTransform().Position().x, 1.0f);

  const int stays = Log(cube).Stays("wall");  // switched off while pressing against it
  Physics().SetLayersCollide(CUBE_LAYER + 1, PhysicsWorld::WALL_LAYER, false);
  driveToward(4.0f);
  EXPECT_NEAR(cube.GetTransform().Position().x, 4.0f, 1e-4f);
  EXPECT_EQ(Log(cube).Stays("wall"), stays);

  EXPECT_THROW(Physics().SetLayersCollide(32, 0, true), std::out_of_range);
  EXPECT_THROW(Physics().LayersCollide(0, -1), std::out_of_range);
}

TEST_F(PhysicsTest, HandlersMayDestroySpawnAndReparentInsideAContact) {
  engine::SceneObject& mouth = Trigger("mouth", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
  Trigger("lip", {-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  engine::SceneObject& eaten = Cube("eaten", {-1.0f, 0.0f, 0.0f});
  engine::SceneObject& kept = Cube("kept", {1.0f, 0.0f, 0.0f});
  engine::Ref<engine::SceneObject> eatenRef(eaten);
  // "eaten" touches the mouth and the lip and destroys itself on its first touch:
  // it must hear nothing more, not even the rest of this step, while "kept" goes on.
  int eatenCalls = 0;
  int eatenAt = 0;  // the number of the delivery in which it destroyed itself
  Log(eaten).calls = &eatenCalls;
  Log(eaten).onBegin = [&eatenAt](ContactLog& self, const engine::Contact&) {
    eatenAt = self.entries.back().order;
    self.GetScene().Destroy(self.Object());
  };
  const std::size_t bodiesBefore = Physics().BodyCount();
  RunSteps(1);
  EXPECT_EQ(eatenCalls, 1);
  EXPECT_FALSE(eatenRef);  // the step's frame has ended
  EXPECT_EQ(Physics().BodyCount(), bodiesBefore - 1);
  RunSteps(3);
  EXPECT_EQ(eatenCalls, 1);
  // The far sides may have heard of it before it went (then once, as a begin), never after.
  ContactLog& lip = Log(*Scene().FindByName("lip"));
  ASSERT_GT(eatenAt, 0);
  EXPECT_EQ(NamedAfter(Log(mouth), "eaten", eatenAt) + NamedAfter(lip, "eaten", eatenAt), 0);
  EXPECT_EQ(Log(mouth).Stays("eaten") + lip.Stays("eaten"), 0);
  EXPECT_EQ(Log(mouth).Begins("kept"), 1);
  EXPECT_EQ(Log(mouth).Stays("kept"), 3);

  // Now the mouth destroys itself, spawns a replacement and moves "kept" under it.
  // Its other pending contacts are dropped; the replacement starts at the next step.
  Cube("other", {0.0f, 0.0f, 1.0f});
  int mouthAt = 0;
  Log(mouth).onBegin = [&mouthAt](ContactLog& self, const engine::Contact&) {
    mouthAt = self.entries.back().order;
    engine::Scene& scene = self.GetScene();
    scene.Destroy(self.Object());
    engine::SceneObject& next = scene.CreateObject("next mouth");
    next.Add<engine::BoxCollider>(glm::vec3(4.0f, 1.0f, 4.0f)).SetTrigger(true);
    next.Add<ContactLog>();
    if (engine::SceneObject* keptCube = scene.FindByName("kept")) keptCube->SetParent(&next);
  };
  engine::Ref<engine::SceneObject> mouthRef(mouth);
  const int keptStays = Log(kept).Stays("mouth");
  const int beforeStep = deliveries;
  RunSteps(1);
  EXPECT_FALSE(mouthRef);
  ASSERT_GT(mouthAt, beforeStep);
  // "kept" hears of the mouth this step exactly when its side came first; nothing after.
  EXPECT_EQ(NamedAfter(Log(kept), "mouth", mouthAt), 0);
  EXPECT_EQ(NamedAfter(Log(*Scene().FindByName("other")), "mouth", mouthAt), 0);
  EXPECT_EQ(Log(kept).Stays("mouth"), keptStays + NamedAfter(Log(kept), "mouth", beforeStep));
  RunSteps(2);
  engine::SceneObject* next = Scene().FindByName("next mouth");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Log(*next).Begins("kept"), 1);
  EXPECT_EQ(Log(*next).Begins("other"), 1);
  EXPECT_EQ(Log(*next).Stays("other"), 1);
  EXPECT_EQ(Scene().FindByName("kept")->Parent(), next);
}

/// Switches something off in the first contact it hears of.
class SwitchOff final : public engine::Component {
 public:
  enum class What { OtherCollider, OwnCollider, OtherObject, OwnObject, OtherBody };
  What what = What::OtherCollider;
  int calls = 0;

  void ContactBegin(const engine::Contact& c) override {
    if (++calls > 1) return;
    switch (what) {
      case What::OtherCollider: c.otherCollider->SetEnabled(false); break;
      case What::OwnCollider: c.ownCollider->SetEnabled(false); break;
      case What::OtherObject: c.other->SetOn(false); break;
      case What::OwnObject: Object().SetOn(false); break;
      case What::OtherBody: c.other->Find<engine::RigidBody>()->SetEnabled(false); break;
    }
  }
};

TEST_F(PhysicsTest, AHandlerThatSwitchesEitherSideOffStopsTheRestOfThatContact) {
  // Both cubes hear the touch through a switch first and a log after it. Whichever
  // side comes first switches off, so neither log may hear of it, on either side.
  using What = SwitchOff::What;
  for (What what : {What::OtherCollider, What::OwnCollider, What::OtherObject, What::OwnObject, What::OtherBody}) {
    SCOPED_TRACE(static_cast<int>(what));
    engine::SceneObject* cubes[2] = {};
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject& o = Scene().CreateObject(i == 0 ? "a" : "b");
      o.GetTransform().SetPosition({0.8f * static_cast<float>(i), 0.0f, 0.0f});
      o.Add<engine::BoxCollider>();
      o.Add<engine::RigidBody>();
      o.Add<SwitchOff>().what = what;
      o.Add<ContactLog>();
      cubes[i] = &o;
    }
    RunSteps(3);
    EXPECT_EQ(cubes[0]->Find<SwitchOff>()->calls + cubes[1]->Find<SwitchOff>()->calls, 1);
    EXPECT_TRUE(Log(*cubes[0]).entries.empty());
    EXPECT_TRUE(Log(*cubes[1]).entries.empty());
    for (engine::SceneObject* o : cubes) Scene().Destroy(*o);
    RunFrames(1);
  }
}

TEST_F(PhysicsTest, ATouchLastsWhileTheShapesChangeSize) {
  // A cube that grows as it levels up, beside a trigger whose reach widens and narrows:
  // the touch begins once they meet, stays through every change, and ends once they part.
  engine::SceneObject& zone = Trigger("zone", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
  engine::SceneObject& cube = Cube("cube", {3.0f, 0.0f, 0.0f});
  const struct {
    float zoneScale;  // the zone reaches out to x = zoneScale
    float cubeScale;  // the cube reaches in to x = 3 - cubeScale / 2
    bool touching;
  } steps[] = {{1.0f, 1.0f, false}, {2.6f, 1.0f, true}, {2.6f, 1.4f, true},
               {2.7f, 1.8f, true},  {2.4f, 1.4f, true}, {1.0f, 1.0f, false}};
  int touchingSteps = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.zoneScale << " / " << s.cubeScale);
    zone.GetTransform().SetLocalScale(glm::vec3(s.zoneScale));
    cube.GetTransform().SetLocalScale(glm::vec3(s.cubeScale));
    RunSteps(1);
    touchingSteps += s.touching ? 1 : 0;
    for (auto [log, other] : {std::pair{&Log(zone), "cube"}, std::pair{&Log(cube), "zone"}}) {
      EXPECT_EQ(log->Begins(other), touchingSteps > 0 ? 1 : 0);
      EXPECT_EQ(log->Stays(other), std::max(touchingSteps - 1, 0));
    }
  }
}

TEST_F(PhysicsTest, SwitchedOffBodiesAndCollidersGiveNoContacts) {
  enum class Off { Object, Collider, Body };
  for (Off off : {Off::Object, Off::Collider, Off::Body}) {
    SCOPED_TRACE(static_cast<int>(off));
    engine::SceneObject& gate = Trigger("gate", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
    engine::SceneObject& cube = Cube("cube", {0.0f, 0.0f, 0.0f});
    auto set = [&](bool on) {
      if (off == Off::Object) cube.SetOn(on);
      if (off == Off::Collider) cube.Find<engine::BoxCollider>()->SetEnabled(on);
      if (off == Off::Body) Body(cube).SetEnabled(on);
    };
    auto rayHitsCube = [&] {
      return Physics().Raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f, PhysicsWorld::LayerBit(CUBE_LAYER))
          .has_value();
    };

    set(false);
    RunSteps(3);
    EXPECT_TRUE(Log(gate).entries.empty());
    EXPECT_FALSE(rayHitsCube());

    set(true);
    RunSteps(2);
    EXPECT_TRUE(rayHitsCube());
    EXPECT_EQ(Log(gate).Begins("cube"), 1);
    EXPECT_EQ(Log(gate).Stays("cube"), 1);

    set(false);  // while touching: silence, and a fresh begin when it comes back
    RunSteps(2);
    EXPECT_EQ(Log(gate).entries.size(), 2u);
    set(true);
    RunSteps(1);
    EXPECT_EQ(Log(gate).Begins("cube"), 2);
    EXPECT_EQ(Log(cube).Begins("gate"), 2);

    Scene().Destroy(gate);
    Scene().Destroy(cube);
    RunFrames(1);
  }
}

}  // namespace
}  // namespace test
