// Touches that must go on, or stop, when game code regroups or re-homes colliders:
// contact groups (one train's cubes) and colliders moved to another body.
#include "tests/engine/physics/physics_fixture.hpp"

#include <algorithm>
#include <string>

namespace test {
namespace {

/// Deliveries naming `other` that `log` received after the delivery numbered `order`.
int NamedAfter(const ContactLog& log, const std::string& other, int order) {
  return static_cast<int>(std::count_if(log.entries.begin(), log.entries.end(),
                                        [&](const ContactLog::Entry& e) { return e.other == other && e.order > order; }));
}

engine::Collider& ColliderOf(engine::SceneObject& o) { return *o.Find<engine::Collider>(); }

TEST_F(PhysicsTest, MembersOfOneContactGroupNeverTouchEachOther) {
  // a overlaps b, b overlaps c; the gate covers all three. a, b and the gate are one
  // group, c another: only the pairs with c touch.
  engine::SceneObject& a = Cube("a", {0.0f, 0.0f, 0.0f});
  engine::SceneObject& b = Cube("b", {0.8f, 0.0f, 0.0f});
  engine::SceneObject& c = Cube("c", {1.6f, 0.0f, 0.0f});
  engine::SceneObject& gate = Trigger("gate", {0.8f, 0.0f, 0.0f}, glm::vec3(4.0f));
  const std::uint32_t train = Physics().NewContactGroup();
  const std::uint32_t other = Physics().NewContactGroup();
  EXPECT_NE(train, 0u);
  EXPECT_NE(train, other);
  for (engine::SceneObject* o : {&a, &b, &gate}) ColliderOf(*o).SetContactGroup(train);
  ColliderOf(c).SetContactGroup(other);
  EXPECT_EQ(ColliderOf(a).ContactGroup(), train);

  RunSteps(2);
  EXPECT_TRUE(Log(a).entries.empty());
  for (auto [log, name] : {std::pair{&Log(b), "c"}, std::pair{&Log(c), "b"}, std::pair{&Log(gate), "c"},
                           std::pair{&Log(c), "gate"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(log->Begins(name), 1);
    EXPECT_EQ(log->Stays(name), 1);
  }
  EXPECT_EQ(Log(b).entries.size(), 2u);
  EXPECT_EQ(Log(gate).entries.size(), 2u);
}

TEST_F(PhysicsTest, JoiningAGroupEndsTouchesSilentlyAndLeavingItKeepsAnOverlapGoing) {
  engine::SceneObject& a = Cube("a", {0.0f, 0.0f, 0.0f});
  engine::SceneObject& b = Cube("b", {0.8f, 0.0f, 0.0f});
  const std::uint32_t group = Physics().NewContactGroup();
  auto expectBoth = [&](int begins, int stays) {
    for (auto [log, name] : {std::pair{&Log(a), "b"}, std::pair{&Log(b), "a"}}) {
      EXPECT_EQ(log->Begins(name), begins);
      EXPECT_EQ(log->Stays(name), stays);
    }
  };
  RunSteps(2);
  expectBoth(1, 1);

  ColliderOf(a).SetContactGroup(group);
  ColliderOf(b).SetContactGroup(group);
  RunSteps(3);
  {
    SCOPED_TRACE("joined");
    expectBoth(1, 1);
  }

  ColliderOf(b).SetContactGroup(0);  // cut off while still overlapping: the touch goes on
  RunSteps(2);
  {
    SCOPED_TRACE("left while overlapping");
    expectBoth(1, 3);
  }

  // Apart when it leaves and brought back at once: that is a new touch.
  ColliderOf(b).SetContactGroup(group);
  Body(b).Teleport({5.0f, 0.0f, 0.0f});
  RunSteps(1);
  ColliderOf(b).SetContactGroup(0);
  Body(b).Teleport({0.8f, 0.0f, 0.0f});
  RunSteps(1);
  {
    SCOPED_TRACE("left while apart");
    expectBoth(2, 3);
  }
}

TEST_F(PhysicsTest, ACubeTakenIntoAGroupInsideAContactIsHeardOfNoMoreByItsMembers) {
  // A train (head and tail, one group) takes a cube that lands on both of them: from the
  // moment the head's handler puts it in the group, none of the three hears of another.
  engine::SceneObject& head = Cube("head", {0.0f, 0.0f, 0.0f});
  engine::SceneObject& tail = Cube("tail", {1.6f, 0.0f, 0.0f});
  engine::SceneObject& cube = Cube("cube", {10.0f, 0.0f, 0.0f});
  const std::uint32_t group = Physics().NewContactGroup();
  ColliderOf(head).SetContactGroup(group);
  ColliderOf(tail).SetContactGroup(group);
  int joinedAt = 0;
  Log(head).onBegin = [&joinedAt, group](ContactLog& self, const engine::Contact& c) {
    if (c.other->Name() != "cube") return;
    joinedAt = self.entries.back().order;
    static_cast<engine::Collider*>(c.otherCollider)->SetContactGroup(group);
  };
  RunSteps(1);
  Body(cube).Teleport({0.8f, 0.0f, 0.0f});
  RunSteps(4);
  ASSERT_GT(joinedAt, 0);
  EXPECT_EQ(Log(head).Begins("cube"), 1);
  EXPECT_EQ(NamedAfter(Log(head), "cube", joinedAt) + NamedAfter(Log(tail), "cube", joinedAt), 0);
  EXPECT_EQ(NamedAfter(Log(cube), "head", joinedAt) + NamedAfter(Log(cube), "tail", joinedAt), 0);
  EXPECT_EQ(Log(tail).Stays("cube") + Log(cube).Stays("tail") + Log(cube).Stays("head"), 0);
}

TEST_F(PhysicsTest, AColliderMovedToAnotherBodyKeepsTheTouchesThatContinue) {
  // A piece overlapping a cube body changes the body it moves with; the cube and the
  // piece go on hearing of each other as a continuing touch.
  enum class Move { StaticIntoBody, BodyToBody, BodyAddedAbove, BodyRemoved };
  for (Move move : {Move::StaticIntoBody, Move::BodyToBody, Move::BodyAddedAbove, Move::BodyRemoved}) {
    SCOPED_TRACE(static_cast<int>(move));
    engine::SceneObject& other = Cube("other", {0.3f, 0.0f, 0.0f});
    engine::SceneObject& first = Scene().CreateObject("first");
    first.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    if (move == Move::BodyToBody || move == Move::BodyRemoved) first.Add<engine::RigidBody>();
    engine::SceneObject& second = Scene().CreateObject("second");
    second.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    second.Add<engine::RigidBody>();
    engine::SceneObject& piece = Scene().CreateObject("piece", move == Move::StaticIntoBody ? nullptr : &first);
    piece.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    piece.Add<engine::BoxCollider>();
    piece.Add<ContactLog>().sequence = &deliveries;
    auto expectBoth = [&](int stays) {
      for (auto [log, name] : {std::pair{&Log(piece), "other"}, std::pair{&Log(other), "piece"}}) {
        EXPECT_EQ(log->Begins(name), 1);
        EXPECT_EQ(log->Stays(name), stays);
      }
    };
    RunSteps(2);
    expectBoth(1);

    engine::RigidBody* before = ColliderOf(piece).Body();
    switch (move) {
      case Move::StaticIntoBody:
      case Move::BodyToBody: piece.SetParent(&second); break;
      case Move::BodyAddedAbove: first.Add<engine::RigidBody>(); break;
      case Move::BodyRemoved: Scene().Destroy(*first.Find<engine::RigidBody>()); break;
    }
    RunSteps(2);
    EXPECT_NE(ColliderOf(piece).Body(), before);
    EXPECT_EQ(piece.GetTransform().Position(), glm::vec3(0.0f));
    expectBoth(3);

    for (engine::SceneObject* o : {&other, &first, &second}) Scene().Destroy(*o);
    Scene().Destroy(piece);
    RunFrames(1);
  }
}

}  // namespace
}  // namespace test
