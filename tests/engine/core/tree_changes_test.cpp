// Handlers that change the scene while the engine is walking it: each case once broke
// a walk (a skipped child, freed memory, a routine resumed on a dying object).
#include "engine/core/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

using TreeChangesTest = test::EngineFixture;

// On deactivation, leaves for an inactive "pool" object, as pooled pieces do.
struct Leaver : Component {
  Ref<SceneObject> pool;
  int frames = 0;
  void Disabled() override {
    // Takes the object out of its parent's child list while the engine is still walking that list.
    if (pool) Object().SetParent(pool.Get());
  }
  void Frame() override { ++frames; }
};

TEST_F(TreeChangesTest, ChildrenLeavingDuringDeactivationAreAllDeactivated) {
  SceneObject& pool = Scene().CreateObject("pool");
  pool.SetOn(false);
  SceneObject& train = Scene().CreateObject("train");
  std::vector<Leaver*> pieces;
  for (int i = 0; i < 4; ++i) {
    auto& piece = Scene().CreateObject("piece", &train).Add<Leaver>();
    piece.pool = pool;
    pieces.push_back(&piece);
  }
  RunFrames(1);
  train.SetOn(false);
  RunFrames(2);
  for (Leaver* piece : pieces) {
    EXPECT_FALSE(piece->Object().IsOnInTree());
    EXPECT_EQ(piece->frames, 1);
    EXPECT_EQ(piece->Object().Parent(), &pool);
  }
}

// Makes things from inside the handlers the engine calls while tearing down.
struct Maker : Component {
  std::vector<std::string>* journal = nullptr;
  bool addOnDisable = false, spawnOnDisable = false, childOnDestroy = false;
  void Disabled() override {
    if (addOnDisable) Object().Add<Component>();
    if (spawnOnDisable) GetScene().CreateObject("spawned on disable");
  }
  void Destroyed() override {
    if (journal) journal->push_back(Object().Name() + ".Destroyed");
    if (childOnDestroy) {
      auto& late = GetScene().CreateObject("late", &Object()).Add<Maker>();
      late.journal = journal;
    }
  }
};

TEST_F(TreeChangesTest, MakingThingsWhileTearingDownIsSafeAndEverythingIsToldItIsGone) {
  std::vector<std::string> journal;
  auto& a = Scene().CreateObject("a").Add<Maker>();
  a.addOnDisable = true;
  a.journal = &journal;
  Scene().Destroy(a.Object());
  auto& b = Scene().CreateObject("b").Add<Maker>();
  b.childOnDestroy = true;
  b.journal = &journal;
  Scene().Destroy(b.Object());
  RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Destroyed", "b.Destroyed", "late.Destroyed"}))
      << "an object made under a dying one in Destroyed() is torn down with it";
  EXPECT_EQ(Scene().FindByName("late"), nullptr);

  auto& c = Scene().CreateObject("c").Add<Maker>();
  c.spawnOnDisable = true;
  Scene().DestroyAll();  // roots change while they are destroyed
  EXPECT_EQ(Scene().ObjectCount(), 0u);
}

struct Runner : Component {
  int resumes = 0;
  // Never ends by itself, so it stops only when something outside stops it.
  engine::Routine Loop() {
    for (;;) {
      co_await engine::NextFrame{};
      ++resumes;
    }
  }
};

struct Killer : Component {
  Ref<SceneObject> victim;
  void Frame() override {
    if (victim) GetScene().Destroy(*victim);
  }
};

TEST_F(TreeChangesTest, ARoutineOfAnObjectDestroyedThisFrameDoesNotResume) {
  auto& killer = Scene().CreateObject("killer").Add<Killer>();
  auto& runner = Scene().CreateObject("runner").Add<Runner>();
  engine::RoutineHandle loop = runner.StartRoutine(runner.Loop());
  int resumesBefore = -1;
  struct Spy : Component {
    Ref<Runner> watched;
    int* out = nullptr;
    void AfterFrame() override {
      if (watched) *out = watched->resumes;
    }
  };
  auto& spy = Scene().CreateObject("spy").Add<Spy>();
  spy.watched = runner;
  spy.out = &resumesBefore;
  RunFrames(1);
  killer.victim = runner.Object();
  RunFrames(1);
  EXPECT_EQ(resumesBefore, 1) << "the routine was stopped when its object was marked, before the frame's routines ran";
  EXPECT_FALSE(loop.IsRunning());
}

// A routine whose frame, when destroyed, starts another routine: the scheduler must
// cope with its own storage growing while it stops routines.
struct Restarter : Component {
  struct OnExit {
    Restarter* host;
    ~OnExit() {
      if (!host->Object().IsOnInTree() || host->restarts++ >= 40) return;
      host->StartRoutine(host->Idle());  // takes the slot just freed
      host->StartRoutine(host->Idle());  // needs a new one
    }
  };
  int restarts = 0;
  // Has no OnExit, so ending or stopping it starts nothing further.
  engine::Routine Idle() { co_await engine::NextFrame{}; }
  engine::Routine Guarded() {
    // Built when the body first runs. Stopping the routine before any frame has this effect only
    // because StartRoutine() runs the body up to its first co_await.
    OnExit exit{this};
    for (;;) co_await engine::NextFrame{};
  }
};

TEST_F(TreeChangesTest, StoppingRoutinesWhoseFramesStartRoutinesIsSafe) {
  auto& host = Scene().CreateObject("host").Add<Restarter>();
  auto& other = Scene().CreateObject("other").Add<Restarter>();
  for (int i = 0; i < 20; ++i) host.StartRoutine(host.Guarded());
  other.StartRoutine(other.Guarded());
  host.StopRoutines();  // each stop starts an Idle routine: the slots grow meanwhile
  EXPECT_EQ(host.restarts, 20);
  RunFrames(2);
  other.StopRoutines();
  EXPECT_EQ(other.restarts, 1);
}

// Turning a world position into a local one divides by the parent's scale, which at 0 would give
// infinity or NaN and spoil the transform for good.
TEST_F(TreeChangesTest, PlacingUnderAParentScaledToZeroStaysFinite) {
  SceneObject& popup = Scene().CreateObject("popup");
  popup.GetTransform().SetLocalScale(glm::vec3(0.0f));
  popup.GetTransform().SetPosition({3, 0, 0});
  SceneObject& icon = Scene().CreateObject("icon", &popup);
  icon.GetTransform().SetPosition({5, 1, 2});
  const glm::vec3 local = icon.GetTransform().LocalPosition();
  EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
  popup.GetTransform().SetLocalScale(glm::vec3(2.0f));
  // Placed again, since the local position worked out under the zero scale cannot lead back to
  // this point.
  icon.GetTransform().SetPosition({5, 1, 2});
  EXPECT_NEAR(icon.GetTransform().Position().x, 5.0f, 1e-5f) << "and exact again once the parent has a size";
  // The parent sits at x = 3 with scale 2, so world 5 becomes (5 - 3) / 2 = 1.
  EXPECT_NEAR(icon.GetTransform().LocalPosition().x, 1.0f, 1e-5f);
}

}  // namespace
