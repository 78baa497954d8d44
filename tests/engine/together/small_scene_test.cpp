// The engine modules working as one scene: a button pressed through the hit test
// starts a tween that drives a cube's body into a wall, past a trigger that counts.
#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::SceneObject;

struct TouchCounter : engine::Component {
  int begins = 0;
  int stays = 0;
  void ContactBegin(const engine::Contact& c) override {
    if (c.isTrigger) ++begins;
  }
  void ContactStay(const engine::Contact& c) override {
    if (c.isTrigger) ++stays;
  }
};

class SmallSceneTest : public test::EngineFixture {
 protected:
  SmallSceneTest() {
    SceneObject& wall = Scene().CreateObject("wall");
    wall.SetLayer(engine::PhysicsWorld::WALL_LAYER);
    wall.GetTransform().SetPosition({5.0f, 0, 0});
    wall.GetTransform().SetLocalScale({1.0f, 1.0f, 20.0f});
    wall.Add<engine::BoxCollider>();

    SceneObject& zone = Scene().CreateObject("zone");
    zone.GetTransform().SetPosition({2.0f, 0, 0});
    zone.Add<engine::BoxCollider>().SetTrigger(true);
    counter = &zone.Add<TouchCounter>();

    // The cube comes from the pool, as every cube of a match does.
    engine::Template<engine::RigidBody> cubeTemplate("cube", [](SceneObject& root) -> engine::RigidBody& {
      root.Add<engine::SphereCollider>();
      return root.Add<engine::RigidBody>();
    });
    cube = &engine::ObjectPool::Of(Engine()).Spawn(cubeTemplate, {0, 0, 0});

    auto& canvas = Scene().CreateObject("Canvas").Add<engine::Canvas>();
    SceneObject& go = Scene().CreateObject("Go", &canvas.Object());
    button = &go.Add<engine::UiRect>();
    button->SetSizeOffset({300, 150});
    button->SetAnchoredPosition({0, -600});
    go.Add<engine::Image>();
    go.Add<engine::Button>().OnClick().Add([this] { Push(); });
  }

  // The press starts a one-second push to x = 10, carried by the physics steps so the
  // wall can stop it.
  void Push() {
    engine::RigidBody* body = cube;
    engine::TweenSystem::Of(Engine())
        .To<glm::vec3>([body] { return body->Position(); }, [body](glm::vec3 p) { body->DriveTo(p); },
                       glm::vec3(10.0f, 0, 0), 1.0f)
        .Eased(engine::Ease::Linear)
        .RunOn(engine::TweenClock::PhysicsStep)
        .BindTo(cube->Object());
    ++pushes;
  }

  TouchCounter* counter = nullptr;
  engine::RigidBody* cube = nullptr;
  engine::UiRect* button = nullptr;
  int pushes = 0;
};

TEST_F(SmallSceneTest, AButtonPressPushesTheCubeIntoTheWallPastTheTrigger) {
  auto& input = engine::InputSystem::Of(Engine());
  auto& ui = engine::UiSystem::Of(Engine());
  const glm::vec2 onButton = button->ScreenRect().Center();
  EXPECT_TRUE(ui.IsOverInterface(onButton));
  EXPECT_FALSE(ui.IsOverInterface({50, 1800}));

  input.Queue().Tap({50, 1800});  // a tap beside the button does nothing
  RunFrames(3);
  EXPECT_EQ(pushes, 0);
  input.Queue().Tap(onButton);
  RunFrames(3);
  ASSERT_EQ(pushes, 1);

  RunSeconds(2.0);
  const glm::vec3 at = cube->Position();
  EXPECT_NEAR(at.x, 4.0f, 0.05f) << "the wall's face is at 4.5 and the cube's radius is 0.5";
  EXPECT_NEAR(at.z, 0.0f, 1e-3f);
  EXPECT_EQ(counter->begins, 1) << "the cube crossed the trigger once";
  EXPECT_GT(counter->stays, 0);
  const int staysAfterCrossing = counter->stays;
  RunFrames(30);
  EXPECT_EQ(counter->stays, staysAfterCrossing) << "no contact once the cube has left the trigger";
}

}  // namespace

namespace {

// Starts a fly-away as its cube is switched off (as a careless effect might).
struct FliesOffWhenDisabled : engine::Component {
  void Disabled() override { engine::TweenSystem::Of().MoveTo(Object(), {50.0f, 0, 0}, 0.5f); }
};

// A cube handed back to the pool mid-move and spawned again elsewhere: what was bound
// to its first use must not touch its second.
class PooledTweenTest : public test::EngineFixture {
 protected:
  engine::ObjectPool& pool = engine::ObjectPool::Of(Engine());
  engine::TweenSystem& tweens = engine::TweenSystem::Of(Engine());
  engine::Template<SceneObject> cubeTemplate{"cube", [](SceneObject& root) -> SceneObject& {
                                               root.GetScene().CreateObject("face", &root);
                                               root.Add<FliesOffWhenDisabled>();
                                               return root;
                                             }};
};

TEST_F(PooledTweenTest, DespawnStopsTheTweensBoundToTheInstanceWithoutCompletingThem) {
  for (engine::TweenClock clock : {engine::TweenClock::Game, engine::TweenClock::PhysicsStep}) {
    SCOPED_TRACE(static_cast<int>(clock));
    SceneObject& cube = pool.Spawn(cubeTemplate, {0, 0, 0});
    SceneObject& face = *cube.Child(0);
    int completions = 0;
    const engine::Tween move =
        tweens.MoveTo(cube, {30.0f, 0, 0}, 1.0f).RunOn(clock).WhenDone([&] { ++completions; });
    const engine::Tween spin = tweens.RotateTo(face, {0, 90.0f, 0}, 1.0f).RunOn(clock).WhenDone([&] {
      ++completions;
    });
    RunFrames(20);
    ASSERT_GT(cube.GetTransform().Position().x, 1.0f) << "it was moving";
    ASSERT_TRUE(pool.Despawn(cube));
    EXPECT_FALSE(move.IsActive()) << "stopped at the despawn, as its routines are";
    EXPECT_FALSE(spin.IsActive()) << "tweens of objects inside the instance too";

    SceneObject& again = pool.Spawn(cubeTemplate, {-7.0f, 0, 0});
    ASSERT_EQ(&again, &cube) << "the same instance comes back";
    const glm::quat faceRotation = face.GetTransform().LocalRotation();
    RunFrames(5);
    EXPECT_EQ(again.GetTransform().Position(), glm::vec3(-7.0f, 0, 0));
    EXPECT_EQ(face.GetTransform().LocalRotation(), faceRotation);
    RunFrames(60);
    EXPECT_EQ(again.GetTransform().Position(), glm::vec3(-7.0f, 0, 0));
    EXPECT_EQ(completions, 0);

    // A tween made for the new use runs as usual.
    const engine::Tween fresh = tweens.MoveTo(again, {-5.0f, 0, 0}, 0.5f).RunOn(clock);
    RunFrames(40);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_EQ(again.GetTransform().Position(), glm::vec3(-5.0f, 0, 0));
    pool.Despawn(again);
  }
}

}  // namespace
