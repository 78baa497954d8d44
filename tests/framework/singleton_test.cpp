/*
 * Checks two ways of keeping a single live component of a type. Manager objects belong to the
 * loaded scene, while a Store leaves its parent for the root and outlives a scene load. Tests add
 * the component to fresh objects and compare the address from I() or IRaw() with the instance that
 * should hold the place. Destroying only marks an object, so a frame has to run before a test may
 * expect it to be gone.
 */
#include "framework/singleton.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "framework/persistent_singleton.hpp"
#include "tests/support/engine_fixture.hpp"

namespace game {

struct Manager : Quilnar::Singleton<Manager> {};

// Counts its Init calls, so a test can tell a first initialisation from a repeated or skipped one.
struct Store : Quilnar::PersistentSingleton<Store>, Quilnar::ICanInit {
  int inits = 0;
  void Init() override { ++inits; }
};

}  // namespace game

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::Manager;
using game::Store;

class SingletonTest : public test::EngineFixture {};

TEST_F(SingletonTest, SecondInstanceIsDestroyedAndLoggedFirstStays) {
  Manager& first = Scene().CreateObject("first").Add<Manager>();
  EXPECT_EQ(Manager::I(), &first);

  LogCapture log;
  engine::SceneObject& second = Scene().CreateObject("second");
  second.Add<Manager>();
  // The duplicate is already marked when Add returns, but the object stays in the scene until the
  // next frame.
  EXPECT_TRUE(second.IsDestroying());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "2 instances of Manager destroy 1"));
  RunFrames(1);
  EXPECT_EQ(Scene().FindByName("second"), nullptr);
  EXPECT_EQ(Manager::I(), &first);
}

TEST_F(SingletonTest, DestroyedInstanceIsForgottenAndANewOneTakesOver) {
  EXPECT_EQ(Manager::I(), nullptr);
  Scene().Destroy(Scene().CreateObject("old").Add<Manager>().Object());
  RunFrames(1);
  EXPECT_EQ(Manager::I(), nullptr);

  LogCapture log;
  Manager& next = Scene().CreateObject("next").Add<Manager>();
  EXPECT_FALSE(next.Object().IsDestroying());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Manager::I(), &next);
}

TEST_F(SingletonTest, NoStaleInstanceAfterAnEngineRestart) {
  Scene().CreateObject("manager").Add<Manager>();
  // Nothing destroys the first manager by hand, so the restart itself must clear the remembered
  // instance. A stale one would make the fresh manager count as a duplicate and be destroyed.
  Restart();
  EXPECT_EQ(Manager::I(), nullptr);
  Manager& fresh = Scene().CreateObject("manager").Add<Manager>();
  EXPECT_FALSE(fresh.Object().IsDestroying());
  EXPECT_EQ(Manager::I(), &fresh);
}

class PersistentSingletonTest : public test::EngineFixture {};

TEST_F(PersistentSingletonTest, InitsOnceMovesToRootAndSurvivesALoad) {
  engine::SceneObject& parent = Scene().CreateObject("parent");
  // Starts as a child on purpose: the load below removes "parent", and would take the store along
  // had it not moved to the root.
  Store& store = Scene().CreateObject("store", &parent).Add<Store>();
  EXPECT_EQ(store.inits, 1);
  EXPECT_EQ(store.Object().Parent(), nullptr);
  EXPECT_EQ(Store::IRaw(), &store);
  EXPECT_EQ(Store::I(), &store);
  EXPECT_EQ(store.inits, 1);

  Scene().LoadNow([](engine::Scene& scene) { scene.CreateObject("new scene"); });
  EXPECT_EQ(Scene().FindByName("parent"), nullptr);
  EXPECT_EQ(Store::I(), &store);
  EXPECT_EQ(store.inits, 1);
}

TEST_F(PersistentSingletonTest, SecondInstanceGoesSilentlyWithoutASecondInit) {
  Store& store = Scene().CreateObject("store").Add<Store>();
  // Capturing starts after the first store exists and lasts through the frame that removes the
  // copy, so a message from either step would fail the test.
  LogCapture log;
  Store& copy = Scene().CreateObject("copy").Add<Store>();
  EXPECT_TRUE(copy.Object().IsDestroying());
  EXPECT_EQ(copy.inits, 0);
  RunFrames(1);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Store::I(), &store);
  EXPECT_EQ(store.inits, 1);
}

TEST_F(PersistentSingletonTest, AReplacementAfterDestructionIsInitialisedAgain) {
  Scene().Destroy(Scene().CreateObject("store").Add<Store>().Object());
  RunFrames(1);
  EXPECT_EQ(Store::IRaw(), nullptr);
  Store& next = Scene().CreateObject("store").Add<Store>();
  EXPECT_EQ(next.inits, 1);
  EXPECT_EQ(Store::I(), &next);
}

}  // namespace
