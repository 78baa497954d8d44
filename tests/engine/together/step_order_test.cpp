// What happens inside one physics step, and in which order: game code and the
// physics-clock tweens move things, the world steps, its contacts arrive, then the
// routines waiting for a step resume.
#include "engine/core/routine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace {

using engine::SceneObject;

/// Drives its body along x, 0.1 units per step counted on the engine's clock, and
/// writes down what it hears in the order it hears it.
class Mover final : public engine::Component {
 public:
  struct Touch {
    std::uint64_t step;
    float x;
    bool begin;
  };

  std::vector<std::string>* order = nullptr;
  std::vector<Touch> touches;

  static float TargetOf(std::uint64_t step) { return 0.1f * static_cast<float>(step); }

 protected:
  void Started() override { StartRoutine(AfterEachStep()); }
  void PhysicsStep() override {
    if (order) order->push_back("step");
    Object().Find<engine::RigidBody>()->DriveTo({TargetOf(Clock().StepCount()), 0.0f, 0.0f});
  }
  void ContactBegin(const engine::Contact&) override { Heard(true); }
  void ContactStay(const engine::Contact&) override { Heard(false); }

 private:
  const engine::Clock& Clock() const { return GetEngine().GetClock(); }
  void Heard(bool begin) {
    if (order) order->push_back("contact");
    touches.push_back({Clock().StepCount(), GetTransform().Position().x, begin});
  }
  engine::Routine AfterEachStep() {
    for (;;) {
      co_await engine::NextPhysicsStep{};
      if (order) order->push_back("routine");
    }
  }
};

class StepOrderTest : public test::EngineFixture {
 protected:
  StepOrderTest() {
    SceneObject& zone = Scene().CreateObject("zone");
    zone.GetTransform().SetPosition({1.05f, 0.0f, 0.0f});  // spans x 0.95 .. 1.15
    zone.Add<engine::BoxCollider>(glm::vec3(0.2f, 1.0f, 4.0f)).SetTrigger(true);
    SceneObject& cube = Scene().CreateObject("cube");
    cube.Add<engine::BoxCollider>();  // a unit box: reaches the zone once x > 0.45
    cube.Add<engine::RigidBody>();
    mover = &cube.Add<Mover>();
  }
  Mover* mover = nullptr;
};

TEST_F(StepOrderTest, MovesComeFirstThenTheWorldThenItsContactsThenTheWaitingRoutines) {
  std::vector<std::string> order;
  mover->order = &order;
  engine::TweenSystem::Of(Engine())
      .To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 10.0f)
      .RunOn(engine::TweenClock::PhysicsStep)
      .EachUpdate([&order] { order.push_back("tween"); })
      .BindTo(mover->Object());
  RunFrames(20);  // the cube enters the zone on the fifth step and stays in it
  ASSERT_FALSE(mover->touches.empty());
  const std::vector<std::string> step = {"step", "tween", "contact", "routine"};
  // From the first step with a contact on, each step reads the same.
  std::size_t first = 0;
  while (first < order.size() && order[first] != "contact") ++first;
  ASSERT_GE(first, 2u);
  first -= 2;
  ASSERT_GE(order.size() - first, 3 * step.size());
  for (std::size_t i = first; i + step.size() <= order.size(); i += step.size())
    EXPECT_EQ(std::vector<std::string>(order.begin() + static_cast<std::ptrdiff_t>(i),
                                       order.begin() + static_cast<std::ptrdiff_t>(i + step.size())),
              step)
        << "at entry " << i;
}

TEST_F(StepOrderTest, ABodyDrivenInPhysicsStepIsWhereThatStepCarriedItWhenItsContactsArrive) {
  const std::uint64_t start = Clock().StepCount();
  RunFrames(20);
  ASSERT_FALSE(mover->touches.empty());
  EXPECT_TRUE(mover->touches.front().begin);
  // Entered on the first step whose target overlaps the zone, not a step later.
  std::uint64_t entering = start + 1;
  while (Mover::TargetOf(entering) + 0.5f <= 0.96f) ++entering;
  EXPECT_EQ(mover->touches.front().step, entering);
  for (const Mover::Touch& t : mover->touches) EXPECT_NEAR(t.x, Mover::TargetOf(t.step), 1e-4f) << "step " << t.step;
}

}  // namespace
