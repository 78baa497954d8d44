/*
 * Checks that the object pool hands out, takes back and forgets instances correctly, and that
 * recycling them allocates nothing. Templates made by MakeTemplate carry a Probe that records its
 * lifecycle calls; tests spawn and despawn through the pool, then compare addresses, build counts
 * and the active and inactive counts. Ref handles tell whether an object still exists, which for
 * destroyed objects is settled when a frame ends. The global allocation functions are replaced for
 * the whole program, but they count only while a flag is on.
 */
#include "engine/core/log.hpp"
#include "engine/pool/object_pool.hpp"
#include "tests/support/engine_fixture.hpp"

#include <glm/gtc/quaternion.hpp>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <vector>

// Counts heap allocations while `counting` is on, to show that recycling allocates nothing.
namespace {
// Atomic because the replaced operator new can be entered from any thread. While the flag is on,
// allocations by other threads count too.
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};
}  // namespace

// The default array and nothrow forms of new end up here as well; the over-aligned forms do not
// and go uncounted.
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  // A request for zero bytes must still give a usable pointer, but malloc(0) may return null,
  // which would look like running out of memory.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above came from malloc, so both the plain and the sized delete have
// to give it back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::ObjectPool;
using engine::Ref;
using engine::SceneObject;
using engine::Template;

// What the game's pooled things look like from the inside: they count their lifecycle
// calls and note where they stood when they were switched on.
class Probe : public engine::Component {
 public:
  int enabled = 0;
  int disabled = 0;
  int destroyed = 0;
  // Taken inside Enabled(), so it shows whether the pool placed the instance before or after
  // switching it on.
  glm::vec3 positionWhenEnabled{0.0f};

 protected:
  void Enabled() override {
    ++enabled;
    positionWhenEnabled = GetTransform().Position();
  }
  void Disabled() override { ++disabled; }
  void Destroyed() override { ++destroyed; }
};

// Each call makes a template with an id of its own, even under a name used before. The builder
// keeps the builds pointer, so that counter must outlive every spawn and prewarm made with the
// template.
Template<Probe> MakeTemplate(const std::string& name, int* builds = nullptr) {
  return Template<Probe>(name, [builds](SceneObject& root) -> Probe& {
    if (builds) ++*builds;
    // A scale other than 1, so a test can tell a restored scale from a default one.
    root.GetTransform().SetLocalScale(glm::vec3(2.0f));
    // Gives every instance a child, which the test of refused despawns uses as a part that is not
    // itself pooled.
    root.GetScene().CreateObject(root.Name() + ".Child", &root);
    return root.Add<Probe>();
  });
}

class ObjectPoolTest : public test::EngineFixture {
 protected:
  ObjectPool& Pool() { return ObjectPool::Of(Engine()); }
};

TEST_F(ObjectPoolTest, IsOneSubsystemPerEngineFoundOrAddedOnFirstUse) {
  // Has to come before the first Of(), which adds the subsystem.
  EXPECT_EQ(Engine().FindSubsystem<ObjectPool>(), nullptr);
  ObjectPool& pool = ObjectPool::Of(Engine());
  EXPECT_EQ(&ObjectPool::Of(), &pool);
  EXPECT_EQ(Engine().FindSubsystem<ObjectPool>(), &pool);
}

TEST_F(ObjectPoolTest, ReusesAnInactiveInstanceOfTheSameTemplateOnlyAndKeepsItsFirstName) {
  int buildsA = 0;
  int buildsB = 0;
  const auto cubeA = MakeTemplate("CubeA", &buildsA);
  const auto cubeB = MakeTemplate("CubeB", &buildsB);

  Probe& first = Pool().Spawn(cubeA, glm::vec3(0.0f));
  // The new name must survive the round trip: a reused instance is not renamed to its template's
  // "CubeA".
  first.Object().SetName("Cube0");
  ASSERT_TRUE(Pool().Despawn(first));

  Probe& other = Pool().Spawn(cubeB, glm::vec3(0.0f));
  EXPECT_NE(&other, &first) << "a resting instance of another template must not be handed out";
  EXPECT_EQ(buildsB, 1);

  Probe& again = Pool().Spawn(cubeA, glm::vec3(0.0f));
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(buildsA, 1) << "the resting instance is reused, not rebuilt";
  EXPECT_EQ(again.Object().Name(), "Cube0");
  // Once for each of its two spawns.
  EXPECT_EQ(again.enabled, 2);

  // The only instance of this template is active again, so the pool has to build a second one.
  Probe& second = Pool().Spawn(cubeA, glm::vec3(0.0f));
  EXPECT_NE(&second, &first) << "an active instance is never handed out twice";
  EXPECT_EQ(buildsA, 2);
  EXPECT_EQ(Pool().ActiveCount(cubeA), 2u);
  EXPECT_EQ(Pool().InactiveCount(cubeA), 0u);
  EXPECT_EQ(Pool().ActiveCount(cubeB), 1u);
}

TEST_F(ObjectPoolTest, TemplatesOfDifferentTypesNeverShareAnId) {
  // The pool files instances by template id alone: an id that two types share would hand
  // out an instance of the other type.
  class Other : public engine::Component {};
  // A set drops duplicates, so 1000 rounds of two templates reach 2000 only if no id repeats
  // within a type or across the two.
  std::set<std::uint64_t> ids;
  for (int i = 0; i < 1000; ++i) {
    ids.insert(MakeTemplate("Probe").Id());
    ids.insert(Template<Other>("Other", [](SceneObject& root) -> Other& { return root.Add<Other>(); }).Id());
  }
  EXPECT_EQ(ids.size(), 2000u);
}

TEST_F(ObjectPoolTest, PoolsTemplatesThatHandBackTheObjectItself) {
  // The builder returns the root it was given, so the pooled type is the object itself and not a
  // component on it.
  const Template<SceneObject> marker("Marker", [](SceneObject& root) -> SceneObject& { return root; });
  SceneObject& first = Pool().Spawn(marker, glm::vec3(3.0f));
  EXPECT_EQ(first.Name(), "Marker");
  Pool().Despawn(first);
  EXPECT_EQ(&Pool().Spawn(marker, glm::vec3(0.0f)), &first);
}

TEST_F(ObjectPoolTest, ReusesTheMostRecentlyReturnedInstanceFirst) {
  const auto item = MakeTemplate("Item");
  Probe& a = Pool().Spawn(item, glm::vec3(0.0f));
  Probe& b = Pool().Spawn(item, glm::vec3(0.0f));
  Pool().Despawn(a);
  Pool().Despawn(b);
  // Last in, first out: a went back first and b second, so b comes out before a.
  EXPECT_EQ(&Pool().Spawn(item, glm::vec3(0.0f)), &b);
  EXPECT_EQ(&Pool().Spawn(item, glm::vec3(0.0f)), &a);
}

TEST_F(ObjectPoolTest, PlacesTheInstanceInWorldSpaceUnderTheParentBeforeSwitchingItOn) {
  const auto shield = MakeTemplate("Shield");
  SceneObject& train = Scene().CreateObject("Train");
  train.GetTransform().SetPosition({10.0f, 0.0f, 5.0f});
  // The parent is both moved and turned, so a position or yaw wrongly taken as local to it would
  // miss the expected world values.
  train.GetTransform().SetYaw(90.0f);
  const glm::vec3 where{12.0f, 1.0f, 7.0f};
  const glm::quat facing = engine::QuatFromYaw(45.0f);

  for (int round = 0; round < 2; ++round) {  // fresh, then reused
    SCOPED_TRACE(round == 0 ? "fresh instance" : "reused instance");
    Probe& spawned = Pool().Spawn(shield, where, facing, &train);
    engine::Transform& t = spawned.GetTransform();
    EXPECT_EQ(spawned.Object().Parent(), &train);
    EXPECT_TRUE(spawned.Object().IsOnInTree());
    EXPECT_NEAR(glm::distance(t.Position(), where), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(spawned.positionWhenEnabled, where), 0.0f, 1e-4f)
        << "Enabled() must already see the instance in place";
    EXPECT_NEAR(t.Yaw(), 45.0f, 1e-3f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f)) << "each spawn restores the scale the template built";
    // In the first round this spoils the scale, so the check above only passes in the second round
    // if the spawn puts 2 back.
    t.SetLocalScale(glm::vec3(0.25f));  // the game scales it for its train
    Pool().Despawn(spawned);
  }
}

TEST_F(ObjectPoolTest, DespawnDeactivatesAndKeepsTheInstanceEvenWhenItsParentGoes) {
  const auto magnet = MakeTemplate("Magnet");
  SceneObject& train = Scene().CreateObject("Train");
  // The quaternion is given w first, so this is the identity rotation.
  Probe& accessory = Pool().Spawn(magnet, glm::vec3(1.0f), glm::quat(1, 0, 0, 0), &train);
  const Ref<Probe> kept(accessory);

  ASSERT_TRUE(Pool().Despawn(accessory));
  EXPECT_EQ(accessory.disabled, 1);
  EXPECT_FALSE(accessory.Object().IsOn());
  // Despawning moves the instance from the train to the pool's root, and that is what saves it
  // when the train is destroyed.
  EXPECT_EQ(accessory.Object().Parent(), Pool().Root());
  EXPECT_TRUE(Pool().Owns(accessory.Object()));
  EXPECT_EQ(Pool().InactiveCount(magnet), 1u);
  EXPECT_EQ(Pool().ActiveCount(magnet), 0u);

  Scene().Destroy(train);  // the train dies after handing its accessories back
  RunFrames(3);
  ASSERT_TRUE(kept) << "a resting instance survives its former parent";
  EXPECT_EQ(kept->destroyed, 0);
  // The same instance is handed out again, so the pool kept its record as well as the object.
  EXPECT_EQ(&Pool().Spawn(magnet, glm::vec3(0.0f)), kept.Get());
}

TEST_F(ObjectPoolTest, ForgetsInstancesDestroyedByGameCode) {
  int builds = 0;
  const auto cube = MakeTemplate("Cube", &builds);
  Probe& spawned = Pool().Spawn(cube, glm::vec3(0.0f));
  Probe& resting = Pool().Spawn(cube, glm::vec3(0.0f));
  Pool().Despawn(resting);
  const Ref<Probe> restingRef(resting);

  // Destroys one instance in use and one at rest, since the pool has to drop both kinds.
  Scene().Destroy(spawned.Object());
  Scene().Destroy(resting.Object());
  // Still there until the end of the frame, but never handed out again.
  Probe& fresh = Pool().Spawn(cube, glm::vec3(0.0f));
  EXPECT_NE(&fresh, restingRef.Get());
  // The two above plus this one: the dying instance was passed over although it had been resting.
  EXPECT_EQ(builds, 3);
  Pool().Despawn(fresh);

  RunFrames(1);
  EXPECT_FALSE(restingRef);
  EXPECT_EQ(Pool().ActiveCount(cube), 0u);
  // Only the fresh one remains, returned before the frame ended.
  EXPECT_EQ(Pool().InactiveCount(cube), 1u);
  EXPECT_EQ(&Pool().Spawn(cube, glm::vec3(0.0f)), &fresh);
}

TEST_F(ObjectPoolTest, SceneLoadsDestroySpawnedInstancesAndKeepRestingOnes) {
  const auto fx = MakeTemplate("Fx");
  // Without a parent it belongs to the scene, so the load below takes it away.
  Pool().Spawn(fx, glm::vec3(0.0f));  // at the scene root
  Probe& resting = Pool().Spawn(fx, glm::vec3(0.0f));
  Pool().Despawn(resting);
  const Ref<Probe> restingRef(resting);

  Scene().LoadNow([](engine::Scene& scene) { scene.CreateObject("NewScene"); });
  EXPECT_TRUE(restingRef);
  // Correct straight after the load, with no frame run in between.
  EXPECT_EQ(Pool().ActiveCount(fx), 0u);
  EXPECT_EQ(Pool().InactiveCount(fx), 1u);

  // Even the pool's root going away is survived: its instances are forgotten.
  Scene().Destroy(*Pool().Root());
  RunFrames(1);
  EXPECT_EQ(Pool().InactiveCount(fx), 0u);
  Probe& rebuilt = Pool().Spawn(fx, glm::vec3(0.0f));
  EXPECT_TRUE(Pool().Despawn(rebuilt));
  // The pool has made itself a new root after losing the old one.
  EXPECT_NE(Pool().Root(), nullptr);
}

TEST_F(ObjectPoolTest, RefusesBadDespawnsWithAWarningAndChangesNothing) {
  const auto cube = MakeTemplate("Cube");
  Probe& twice = Pool().Spawn(cube, glm::vec3(0.0f));
  Probe& dying = Pool().Spawn(cube, glm::vec3(0.0f));
  Probe& alive = Pool().Spawn(cube, glm::vec3(0.0f));
  Pool().Despawn(twice);
  // Only marked until the frame ends, so this instance still counts as active in the loop below.
  Scene().Destroy(dying.Object());
  SceneObject& stranger = Scene().CreateObject("Stranger");
  SceneObject& part = *alive.Object().Child(0);

  // One refused despawn: the object handed in and a piece of the warning it must cause.
  struct Case {
    const char* what;
    SceneObject* object;
    const char* message;
  };
  const Case cases[] = {
      {"despawned twice", &twice.Object(), "already in the pool"},
      {"not made by the pool", &stranger, "was not made by the pool"},
      {"a part of an instance", &part, "was not made by the pool"},
      {"being destroyed", &dying.Object(), "being destroyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so a warning from an earlier one cannot satisfy the check.
    LogCapture log;
    const bool wasActive = c.object->IsOn();
    EXPECT_FALSE(Pool().Despawn(*c.object));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.message));
    EXPECT_EQ(c.object->IsOn(), wasActive);
    // The dying and the living instance are active and the one returned first is resting. No
    // refusal may shift these counts.
    EXPECT_EQ(Pool().ActiveCount(cube), 2u);
    EXPECT_EQ(Pool().InactiveCount(cube), 1u);
  }
  RunFrames(1);
  EXPECT_EQ(Pool().ActiveCount(cube), 1u);
}

TEST_F(ObjectPoolTest, DespawnFromOwnDisabledHandlerIsHarmless) {
  // An instance whose Disabled() hands itself back (a common "return when switched off").
  class SelfReturning : public engine::Component {
   protected:
    // Runs while the object is still in the middle of being switched off, so the pool has to
    // accept an instance that is already going inactive.
    void Disabled() override { ObjectPool::Of().Despawn(Object()); }
  };
  const Template<SelfReturning> tpl("Bubble", [](SceneObject& root) -> SelfReturning& {
    return root.Add<SelfReturning>();
  });
  SelfReturning& bubble = Pool().Spawn(tpl, glm::vec3(0.0f));
  bubble.Object().SetOn(false);  // the handler returns it
  // Filed exactly once.
  EXPECT_EQ(Pool().InactiveCount(tpl), 1u);
  EXPECT_EQ(Pool().ActiveCount(tpl), 0u);
  EXPECT_EQ(&Pool().Spawn(tpl, glm::vec3(0.0f)), &bubble);
}

TEST_F(ObjectPoolTest, ADyingTrainHandingItsCubesBackInItsDisabledLosesNone) {
  // The train gives its cubes back when it is switched off, and being destroyed
  // switches it off: the cubes must come out of the dying tree alive and reusable.
  class Train : public engine::Component {
   public:
    std::vector<Ref<SceneObject>> cubes;

   protected:
    void Disabled() override {
      // The Ref test skips cubes that were destroyed before the train went.
      for (const Ref<SceneObject>& cube : cubes)
        if (cube) ObjectPool::Of().Despawn(*cube);
      // Emptied so that being switched off again does not return the same cubes twice.
      cubes.clear();
    }
  };
  int builds = 0;
  const auto cube = MakeTemplate("Cube", &builds);
  SceneObject& trainObject = Scene().CreateObject("Train");
  Train& train = trainObject.Add<Train>();
  // A second set of handles, because the train clears its own as it hands the cubes back.
  std::vector<Ref<Probe>> handedBack;
  for (int i = 0; i < 3; ++i) {
    Probe& made = Pool().Spawn(cube, glm::vec3(static_cast<float>(i), 0, 0), glm::quat(1, 0, 0, 0), &trainObject);
    train.cubes.emplace_back(made.Object());
    handedBack.emplace_back(made);
  }
  // Never handed back, so it shows what happens to the rest of the tree.
  SceneObject& leftBehind = Scene().CreateObject("Engine", &trainObject);
  const Ref<SceneObject> leftBehindRef(leftBehind);

  Scene().Destroy(trainObject);
  // Destroy switches the train off during the call itself, so all three cubes are back before any
  // frame has run.
  EXPECT_EQ(Pool().InactiveCount(cube), 3u);
  for (const Ref<Probe>& c : handedBack) {
    EXPECT_FALSE(c->Object().IsDestroying()) << "out of the dying tree, so no longer marked";
    EXPECT_EQ(c->Object().Parent(), Pool().Root());
  }
  EXPECT_TRUE(leftBehind.IsDestroying());
  RunFrames(1);
  EXPECT_FALSE(leftBehindRef) << "what stayed in the tree died with it";
  for (const Ref<Probe>& c : handedBack) {
    ASSERT_TRUE(c) << "a cube handed back lives on";
    EXPECT_EQ(c->destroyed, 0);
  }
  EXPECT_EQ(Pool().InactiveCount(cube), 3u);
  EXPECT_EQ(Pool().ActiveCount(cube), 0u);

  // The next spawns reuse them, fully working: switched on, in place, taking part.
  for (int i = 0; i < 3; ++i) {
    // Nothing is returned between these spawns, so the three calls have to use up all three
    // resting cubes.
    Probe& again = Pool().Spawn(cube, glm::vec3(5.0f, 0, 0));
    EXPECT_TRUE(again.TakesPart());
    EXPECT_EQ(again.positionWhenEnabled, glm::vec3(5.0f, 0, 0));
  }
  EXPECT_EQ(builds, 3) << "no new cube was built";
  EXPECT_EQ(Pool().ActiveCount(cube), 3u);
}

TEST_F(ObjectPoolTest, PrewarmBuildsRestingInstancesAndRecyclingThemAllocatesNothing) {
  constexpr std::size_t COUNT = 32;
  int builds = 0;
  const auto cube = MakeTemplate("Cube", &builds);
  SceneObject& arena = Scene().CreateObject("Arena");

  EXPECT_EQ(Pool().Prewarm(cube, COUNT), COUNT);
  // The count is a target for resting instances: 32 are there already, so none are built.
  EXPECT_EQ(Pool().Prewarm(cube, COUNT), 0u) << "prewarm tops up, it does not add";
  EXPECT_EQ(Pool().InactiveCount(cube), COUNT);
  std::vector<Probe*> out;
  // Reserved up front, and clear() keeps the capacity, so the list itself never allocates while
  // counting is on.
  out.reserve(COUNT);
  // Takes all the instances out before returning any, so each round uses the full 32 and not one
  // instance over and over.
  auto round = [&] {
    for (std::size_t i = 0; i < COUNT; ++i)
      out.push_back(&Pool().Spawn(cube, glm::vec3(static_cast<float>(i), 0, 0), glm::quat(1, 0, 0, 0), &arena));
    for (Probe* p : out) Pool().Despawn(*p);
    out.clear();
  };
  round();  // the arena's child list and the engine's start queue grow once
  EXPECT_EQ(builds, static_cast<int>(COUNT));

  allocations = 0;
  counting = true;
  // 96 spawns and despawns. The assertions stay outside the counted stretch so that nothing they
  // allocate can be mistaken for the pool's work.
  for (int i = 0; i < 3; ++i) round();
  counting = false;
  EXPECT_EQ(allocations.load(), 0u);
  EXPECT_EQ(builds, static_cast<int>(COUNT));

  counting = true;  // the counter itself works
  delete new int(1);
  counting = false;
  // The count was still 0 from the rounds above, so this one allocation must make it exactly 1. It
  // shows that the zero was measured and not the result of a counter that never runs.
  EXPECT_EQ(allocations.load(), 1u);
}

TEST_F(ObjectPoolTest, PrewarmedInstancesAreNotSwitchedOnUntilSpawned) {
  const auto cube = MakeTemplate("Cube");
  Pool().Prewarm(cube, 1);
  // The pool is new in this test, so the root's first child is the one prewarmed instance.
  Probe* probe = Pool().Root()->Child(0)->Find<Probe>();
  ASSERT_NE(probe, nullptr);
  // Building and resting never call Enabled(); the first call comes with the spawn below.
  EXPECT_EQ(probe->enabled, 0);
  EXPECT_EQ(Pool().ActiveCount(cube), 0u);
  EXPECT_EQ(&Pool().Spawn(cube, glm::vec3(0.0f)), probe);
  EXPECT_EQ(probe->enabled, 1);
}

TEST_F(ObjectPoolTest, AnEmptyTemplateIsRefused) {
  // A default-made template has no builder, so both ways into the pool throw before there is
  // anything to hand out.
  EXPECT_THROW(Pool().Spawn(Template<Probe>(), glm::vec3(0.0f)), std::invalid_argument);
  EXPECT_THROW(Pool().Prewarm(Template<Probe>(), 1), std::invalid_argument);
}

}  // namespace
