#include "arena/wheel_control.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

class WheelControlTest : public test::EngineFixture {
 protected:
  WheelControlTest() {
    model = &Scene().CreateObject("Model");
    model->SetOn(false);
    wheel = &Scene().CreateObject("Wheel", model);
    control = &model->Add<WheelControl>();
    control->wheels.emplace_back(wheel);
  }
  /// How far the wheel's turn about its own x axis is from `degrees`, in [-180, 180).
  float OffBy(float degrees) const {
    const glm::quat q = wheel->GetTransform().LocalRotation();
    const float turned = glm::degrees(2.0f * std::atan2(q.x, q.w));
    return std::remainder(turned - degrees, 360.0f);
  }
  engine::SceneObject* model = nullptr;
  engine::SceneObject* wheel = nullptr;
  WheelControl* control = nullptr;
};

TEST_F(WheelControlTest, WheelsTurnByTheDistanceRolledOnTheGround) {
  model->GetTransform().SetPosition({5.0f, 0.0f, -3.0f});  // placed before it appears: no turn
  model->SetOn(true);
  RunFrames(1);
  EXPECT_NEAR(OffBy(0.0f), 0.0f, 1e-3f);

  struct Step {
    glm::vec3 by;
    float degrees;  // the wheel's angle after the step
  };
  // A quarter of 0.77 is 90 degrees; height does not count; a sliver below 0.001 does not turn.
  for (const Step s : {Step{{0.1925f, 0.0f, 0.0f}, 90.0f}, Step{{0.0f, 3.0f, 0.1925f}, 180.0f},
                       Step{{0.0005f, 0.0f, 0.0f}, 180.0f}, Step{{-0.1155f, 0.0f, 0.154f}, 270.0f}}) {
    model->GetTransform().SetPosition(model->GetTransform().Position() + s.by);
    RunFrames(1);
    EXPECT_NEAR(OffBy(s.degrees), 0.0f, 0.05f);
  }
}

}  // namespace
