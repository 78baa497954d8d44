/*
 * Drives a scene through the engine fixture's frame loop and checks what components, handles and
 * transforms show from the outside. A test builds objects through Scene(), advances time with
 * RunFrames(), then compares a journal of calls or a frame counter with what it expects. Switching
 * an object off acts at once, while destroys and requested loads are carried out at the end of a
 * frame, so their results are read after a RunFrames(1). Journals and counters live in the test
 * bodies, and the components that write to them must not outlive them.
 */
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

// Records every lifecycle call into a shared journal as "<name>.<call>".
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
  // Bound to the caller's vector, which several recorders share so that the order of calls across
  // objects can be compared.
  std::vector<std::string>& journal;
  std::string tag;
  int frames = 0;

 protected:
  void Created() override { journal.push_back(tag + ".Created"); }
  void Enabled() override { journal.push_back(tag + ".Enabled"); }
  void Disabled() override { journal.push_back(tag + ".Disabled"); }
  void Started() override { journal.push_back(tag + ".Started"); }
  // Counted, not journalled, so the exact journal comparisons do not depend on how many frames
  // ran.
  void Frame() override { ++frames; }
  void Destroyed() override { journal.push_back(tag + ".Destroyed"); }
};

using SceneTest = test::EngineFixture;

TEST_F(SceneTest, LifecycleRunsInOrderAndTemplatesWaitForTheWholeTree) {
  std::vector<std::string> journal;
  engine::Template<Recorder> tpl("Train", [&](SceneObject& root) -> Recorder& {
    auto& head = root.Add<Recorder>(journal, "root");
    SceneObject& child = Scene().CreateObject("Child", &root);
    child.Add<Recorder>(journal, "child");
    EXPECT_TRUE(journal.empty()) << "no lifecycle call may run while the template is being built";
    return head;
  });
  Recorder& made = Scene().Create(tpl);
  EXPECT_EQ(made.Name(), "Train");
  // Both Created() calls come before either Enabled(), so by then the whole tree exists; within
  // each pass the root goes before its child.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Created", "child.Created", "root.Enabled", "child.Enabled"}));
  RunFrames(1);
  // Started() waits for the first frame and still precedes Frame(), which is why one RunFrames(1)
  // gives both this line and a count of 1.
  EXPECT_EQ(journal.back(), "child.Started");
  EXPECT_EQ(made.frames, 1);

  journal.clear();
  made.Object().SetOn(false);
  // Switching off the root alone reaches the child as well, with no frame in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Disabled", "child.Disabled"}));
  RunFrames(2);
  EXPECT_EQ(made.frames, 1) << "an inactive object gets no frames";

  journal.clear();
  Scene().Destroy(made.Object());
  EXPECT_TRUE(journal.empty()) << "destroying is deferred to the end of the frame";
  RunFrames(1);
  // No Disabled lines appear: the tree was already off, so its end adds the Destroyed() calls
  // alone.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Destroyed", "child.Destroyed"}));
  EXPECT_EQ(Scene().ObjectCount(), 0u);
}

TEST_F(SceneTest, RefReadsEmptyOnceItsTargetIsDestroyedEvenWhenTheSlotIsReused) {
  SceneObject& first = Scene().CreateObject("first");
  Ref<SceneObject> ref = first;
  ASSERT_EQ(ref.Get(), &first);
  Scene().Destroy(first);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  RunFrames(1);
  EXPECT_FALSE(ref);
  SceneObject& second = Scene().CreateObject("second");  // takes the freed slot
  // Both handles carry the same index, so the index alone cannot tell the old object from the new
  // one; the old Ref has to fail on something more.
  EXPECT_EQ(second.Handle().index, ref.Id().index);
  EXPECT_FALSE(ref) << "a stale handle must not see the new object";
  EXPECT_EQ(Ref<SceneObject>(second).Get(), &second);
}

TEST_F(SceneTest, ChangesDuringAWalkAreSafe) {
  // A component that, on its first frame, destroys another object, spawns a new one
  // and deactivates a third; nothing may crash and the spawned one starts next frame.
  struct Chaos : Component {
    Ref<SceneObject> victim, sleeper;
    int spawned = 0;
    void Frame() override {
      // The post-increment lets the first Frame() through and turns later ones back, while still
      // counting them.
      if (spawned++ > 0) return;
      if (victim) GetScene().Destroy(*victim);
      if (sleeper) sleeper->SetOn(false);
      // The new Chaos has both Refs empty, so its own first Frame() skips the two branches above
      // and just spawns once more.
      GetScene().CreateObject("spawn").Add<Chaos>();
    }
  };
  std::vector<std::string> journal;
  // Made first so that its Frame() comes before those of the victim and the sleeper; the counts of
  // 0 below depend on that.
  SceneObject& a = Scene().CreateObject("a");
  auto& chaos = a.Add<Chaos>();
  SceneObject& b = Scene().CreateObject("b");
  auto& victim = b.Add<Recorder>(journal, "victim");
  SceneObject& c = Scene().CreateObject("c");
  auto& sleeper = c.Add<Recorder>(journal, "sleeper");
  chaos.victim = b;
  chaos.sleeper = c;
  // Starts at -1, so reading 0 later proves that the spy ran and found its target.
  int victimFrames = -1;
  struct Spy : Component {
    Ref<Recorder> watched;
    int* out = nullptr;
    void AfterFrame() override {
      // The victim still exists here, because its destroy waits for the end of the frame; after
      // RunFrames() the `victim` reference must not be read, so the count is copied out now.
      if (watched) *out = watched->frames;
    }
  };
  auto& spy = Scene().CreateObject("spy").Add<Spy>();
  spy.watched = victim;
  spy.out = &victimFrames;
  RunFrames(1);
  EXPECT_EQ(victimFrames, 0) << "a destroyed object gets no more calls this frame";
  EXPECT_EQ(sleeper.frames, 0);
  RunFrames(1);
  EXPECT_EQ(Scene().FindByName("b"), nullptr);
  auto* spawn = Scene().FindByName("spawn");
  ASSERT_NE(spawn, nullptr);
  // After two frames, 1 means it sat out the frame it was made in; otherwise it would be 2. It has
  // itself made another "spawn" by now, with a count of 0, so the lookup must return the older
  // one.
  EXPECT_EQ(spawn->Find<Chaos>()->spawned, 1);
  Scene().DestroyAll();  // before the journal goes out of scope
}

TEST_F(SceneTest, KeptObjectsSurviveALoadAndOthersGo) {
  SceneObject& kept = Scene().CreateObject("kept");
  Scene().KeepAcrossLoads(kept);
  Scene().CreateObject("level");
  bool built = false;
  // The builder runs later, inside RunFrames(), so `built`, captured by reference, has to live
  // until then.
  Scene().RequestLoad([&](engine::Scene& s) {
    built = true;
    s.CreateObject("next");
  });
  RunFrames(1);
  EXPECT_TRUE(built);
  EXPECT_NE(Scene().FindByName("kept"), nullptr);
  EXPECT_EQ(Scene().FindByName("level"), nullptr);
  EXPECT_NE(Scene().FindByName("next"), nullptr);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
  SceneObject& parent = Scene().CreateObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetYaw(90);
  parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
  SceneObject& child = Scene().CreateObject("child");
  child.GetTransform().SetPosition({10, 0, 4});
  // The local values change so that the world ones can stay: under a scale of 2 the child's local
  // scale becomes 0.5, and its offset of 4 becomes 2 units in the parent's space.
  child.SetParent(&parent);
  EXPECT_NEAR(child.GetTransform().Position().z, 4.0f, 1e-4f);
  EXPECT_NEAR(child.GetTransform().WorldScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(parent.GetTransform().Forward().x, 1.0f, 1e-5f) << "yaw 90 looks along +x";
  engine::LogCapture log;
  parent.SetParent(&child);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "own descendant"));
  child.GetTransform().MoveFirst();
  EXPECT_EQ(child.GetTransform().OrderIndex(), 0u);
}

TEST_F(SceneTest, BackgroundChangesReachComponentsTakingPartOnceEach) {
  struct Listener : Component {
    std::vector<std::string> heard;
    void WentToBackground() override { heard.push_back("background"); }
    void CameToForeground() override { heard.push_back("foreground"); }
  };
  auto& awake = Scene().CreateObject("awake").Add<Listener>();
  auto& asleep = Scene().CreateObject("asleep").Add<Listener>();
  asleep.Object().SetOn(false);
  RunFrames(1);
  Engine().EnterForeground();  // already in the foreground: nothing to say
  Engine().EnterBackground();
  Engine().EnterBackground();
  EXPECT_TRUE(Engine().InBackground());
  Engine().EnterForeground();
  EXPECT_EQ(awake.heard, (std::vector<std::string>{"background", "foreground"}));
  EXPECT_TRUE(asleep.heard.empty());
}

TEST_F(SceneTest, LookAtTurnsForwardTowardsTheTarget) {
  SceneObject& parent = Scene().CreateObject("parent");
  // A turned parent makes local and world yaw differ: to face world yaw 45 the cube needs a local
  // yaw of 15.
  parent.GetTransform().SetYaw(30);
  SceneObject& cube = Scene().CreateObject("cube", &parent);
  cube.GetTransform().SetPosition({1, 0, 1});
  // Yaw 0 looks along +z and grows towards +x. From (1,0,1), the target (2,0,2) lies at offset
  // (1,0,1), hence 45; (-3,0,1) lies at (-4,0,0), hence -90.
  const struct {
    glm::vec3 target;
    float yaw;
  } cases[] = {{{2, 0, 2}, 45.0f}, {{1, 0, 5}, 0.0f}, {{-3, 0, 1}, -90.0f}, {{1, 0, -2}, 180.0f}};
  for (const auto& c : cases) {
    cube.GetTransform().LookAt(c.target);
    // Compares modulo a full turn: a yaw reported as 270 matches -90, since their difference of
    // 360 leaves a remainder of 0.
    EXPECT_NEAR(std::remainder(cube.GetTransform().Yaw() - c.yaw, 360.0f), 0.0f, 1e-3f) << c.yaw;
    EXPECT_NEAR(cube.GetTransform().Up().y, 1.0f, 1e-5f) << "no roll or pitch on the ground plane";
  }
  const glm::quat before = cube.GetTransform().Rotation();
  cube.GetTransform().LookAt({1, 0, 1});  // its own position: nothing to face
  // A quaternion and its negative are the same rotation, so the absolute dot product is what must
  // be 1.
  EXPECT_NEAR(std::abs(glm::dot(before, cube.GetTransform().Rotation())), 1.0f, 1e-6f);
  cube.GetTransform().LookAt({1, 5, 1});  // straight up: still a valid turn
  EXPECT_NEAR(cube.GetTransform().Forward().y, 1.0f, 1e-5f);
}

TEST_F(SceneTest, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 200, 10}, {350, 45, 0}, {10, 359, 300}};
  for (const glm::vec3& e : cases) {
    const glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
    // Rotations are compared, not angles, because different triples can describe one turn: 350
    // degrees about x equals -10.
    const glm::quat a = engine::QuatFromEuler(e), b = engine::QuatFromEuler(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
