#include "engine/core/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::SceneObject;

// Moves its object one unit along x in every physics step, as a body would.
class Stepper : public engine::Component {
 protected:
  void PhysicsStep() override {
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + glm::vec3(1, 0, 0));
  }
};

class PoseHistoryTest : public test::EngineFixture {
 protected:
  SceneObject& MakeMover() {
    SceneObject& o = Scene().CreateObject("Mover");
    o.Add<Stepper>();
    o.GetTransform().SetInterpolated(true);
    return o;
  }
};

TEST_F(PoseHistoryTest, DrawsBetweenTheLastTwoStepsAndFollowsChildren) {
  SceneObject& mover = MakeMover();
  SceneObject& label = Scene().CreateObject("Label", &mover);
  label.GetTransform().SetLocalPosition({0, 2, 0});
  engine::Transform& t = mover.GetTransform();

  RunFrames(1);  // 1/60 s: no step yet
  EXPECT_EQ(Clock().StepCount(), 0u);
  EXPECT_FLOAT_EQ(t.DrawnPosition().x, 0.0f);
  RunFrames(1);  // one step (x = 1) and two thirds of the next owed
  ASSERT_EQ(Clock().StepCount(), 1u);
  EXPECT_NEAR(Clock().StepFraction(), 2.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(t.DrawnPosition().x, 2.0f / 3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(t.Position().x, 1.0f) << "drawing never moves the object itself";
  RunFrames(1);  // step two (x = 2), half a step owed
  EXPECT_NEAR(t.DrawnPosition().x, 1.5f, 1e-4f);

  // What rides on the mover is drawn with it: the correction in front of its world matrix.
  const glm::vec4 labelDrawn =
      t.DrawCorrection(Clock().StepFraction()) * label.GetTransform().LocalToWorld() * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(labelDrawn.x, 1.5f, 1e-4f);
  EXPECT_NEAR(labelDrawn.y, 2.0f, 1e-4f);
  EXPECT_EQ(label.GetTransform().DrawCorrection(0.5f), glm::mat4(1.0f)) << "an unmarked object has no history";
  EXPECT_NEAR(label.GetTransform().DrawnPosition().x, 1.5f, 1e-4f) << "but is carried by the marked one above";
  EXPECT_NEAR(label.GetTransform().DrawnPosition().y, 2.0f, 1e-4f);
  SceneObject& loose = Scene().CreateObject("Loose");
  loose.GetTransform().SetPosition({7, 0, 0});
  EXPECT_EQ(loose.GetTransform().DrawnPosition(), glm::vec3(7, 0, 0));
}

TEST_F(PoseHistoryTest, MovesOutsideAStepShowAtOnceAndStartAfresh) {
  SceneObject& mover = MakeMover();
  engine::Transform& t = mover.GetTransform();
  RunFrames(3);
  t.SetPosition({50, 0, 0});  // a teleport between frames
  EXPECT_FLOAT_EQ(t.DrawnPosition().x, 50.0f);
  EXPECT_EQ(t.DrawCorrection(0.5f), glm::mat4(1.0f));
  RunFrames(2);
  // The history restarted at 50: drawn between 50-something poses, never back near 2.
  EXPECT_GE(t.DrawnPosition().x, 50.0f);
  EXPECT_LE(t.DrawnPosition().x, t.Position().x);

  t.SetInterpolated(false);
  EXPECT_FLOAT_EQ(t.DrawnPosition(0.0f).x, t.Position().x);
}

TEST_F(PoseHistoryTest, DestroyedObjectsLeaveTheHistory) {
  SceneObject& a = MakeMover();
  SceneObject& b = MakeMover();
  SceneObject& c = MakeMover();
  EXPECT_EQ(Scene().Poses().Count(), 3u);
  Scene().Destroy(b);
  RunFrames(1);
  EXPECT_EQ(Scene().Poses().Count(), 2u);
  RunFrames(3);  // the two left are still kept up to date after the swap
  EXPECT_LE(a.GetTransform().DrawnPosition().x, a.GetTransform().Position().x);
  EXPECT_GT(c.GetTransform().DrawnPosition().x, 0.0f);
  Scene().Destroy(a);
  Scene().Destroy(c);
  RunFrames(1);
  EXPECT_EQ(Scene().Poses().Count(), 0u);
}

}  // namespace
