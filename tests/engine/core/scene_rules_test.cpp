// Rules of the scene that game code leans on: what a dying tree takes with it, loads
// asked for in the middle of a frame, the order of a frame's destroys, dead Refs, and
// Started() before anything else.
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Component;
using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;

// Writes its calls into a shared journal as "<tag>.<call>"; `onDisabled` and
// `onDestroyed` let a test act from inside those calls.
class Journal : public Component {
 public:
  Journal(std::vector<std::string>& lines, std::string tag) : lines(&lines), tag(std::move(tag)) {}
  std::function<void()> onDisabled, onDestroyed;
  int frames = 0;

 protected:
  void Enabled() override { Note("Enabled"); }
  void Disabled() override {
    Note("Disabled");
    if (onDisabled) onDisabled();
  }
  void Started() override { Note("Started"); }
  void PhysicsStep() override { Note("PhysicsStep"); }
  void Frame() override {
    ++frames;
    Note("Frame");
  }
  void Destroyed() override {
    Note("Destroyed");
    if (onDestroyed) onDestroyed();
  }

 private:
  void Note(const char* call) { lines->push_back(tag + "." + call); }
  std::vector<std::string>* lines;
  std::string tag;
};

class SceneRulesTest : public test::EngineFixture {
 protected:
  ~SceneRulesTest() override { Scene().DestroyAll(); }  // before the journal goes
  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = Scene().CreateObject(name, parent);
    o.Add<Journal>(journal, name);
    return o;
  }
  static Journal& Of(SceneObject& o) { return *o.Find<Journal>(); }
  int Count(const std::string& line) const { return static_cast<int>(std::count(journal.begin(), journal.end(), line)); }
  std::vector<std::string> journal;
};

TEST_F(SceneRulesTest, WhatIsInADyingTreeAtTheEndOfTheFrameDiesAndWhatLeftItLives) {
  SceneObject& train = Make("train");
  SceneObject& leaving = Make("leaving", &train);  // moved out by the train's Disabled()
  SceneObject& rider = Make("rider", &leaving);     // goes along with it
  SceneObject& doomed = Make("doomed", &leaving);   // destroyed itself, then carried out
  SceneObject& staying = Make("staying", &train);
  SceneObject& joining = Make("joining");           // moved in after the mark
  SceneObject& escaping = Make("escaping", &train); // tries to leave while being taken apart
  Of(train).onDisabled = [&] { leaving.SetParent(nullptr); };
  Of(train).onDestroyed = [&] {
    LogCapture log;
    escaping.SetParent(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "being destroyed"));
  };
  const Ref<SceneObject> refs[] = {train, leaving, rider, doomed, staying, joining, escaping};
  RunFrames(1);

  Scene().Destroy(doomed);
  Scene().Destroy(train);
  EXPECT_FALSE(leaving.IsDestroying()) << "moved out before the end of the frame: no mark";
  EXPECT_FALSE(rider.IsDestroying());
  EXPECT_TRUE(doomed.IsDestroying() && doomed.IsDoomed()) << "destroyed itself: moving does not save it";
  EXPECT_TRUE(staying.IsDestroying() && !staying.IsDoomed());
  EXPECT_TRUE(Of(leaving).TakesPart());
  EXPECT_FALSE(Of(staying).TakesPart()) << "a marked object's components stop taking part at once";
  joining.SetParent(&staying);
  EXPECT_TRUE(joining.IsDestroying()) << "moved into a dying tree: marked at once";
  EXPECT_EQ(Count("joining.Disabled"), 1);
  RunFrames(1);

  const bool alive[] = {false, true, true, false, false, false, false};
  for (std::size_t i = 0; i < std::size(refs); ++i) EXPECT_EQ(static_cast<bool>(refs[i]), alive[i]) << "object " << i;
  for (const char* gone : {"train", "doomed", "staying", "joining", "escaping"})
    EXPECT_EQ(Count(std::string(gone) + ".Destroyed"), 1) << gone;
  // The ones that left are whole: still in the scene, walked, and destroyable later.
  ASSERT_TRUE(refs[1] && refs[2]);
  EXPECT_EQ(Scene().FindByName("leaving"), refs[1].Get());
  EXPECT_EQ(refs[1]->Parent(), nullptr);
  EXPECT_EQ(refs[2]->Parent(), refs[1].Get());
  const int before = Of(*refs[2]).frames;
  RunFrames(2);
  EXPECT_EQ(Of(*refs[2]).frames, before + 2);
  Scene().Destroy(*refs[1]);
  RunFrames(1);
  EXPECT_FALSE(refs[2]);
}

TEST_F(SceneRulesTest, ALoadAskedForDuringTheWalkWaitsForTheEndOfTheFrame) {
  // Many objects destroyed in the same frame leave many holes in the component list;
  // a load carried out mid-walk would close them up under the walk.
  struct Loader : Component {
    std::vector<Ref<SceneObject>> victims;
    bool built = false, asked = false;
    void Frame() override {
      if (std::exchange(asked, true)) return;
      for (const Ref<SceneObject>& v : victims)
        if (v) GetScene().Destroy(*v);
      GetScene().LoadNow([this](engine::Scene& s) {
        built = true;
        s.CreateObject("next");
      });
      EXPECT_FALSE(built) << "no load in the middle of the walk";
    }
  };
  SceneObject& loaderObject = Scene().CreateObject("loader");
  Scene().KeepAcrossLoads(loaderObject);
  Loader& loader = loaderObject.Add<Loader>();
  for (int i = 0; i < 200; ++i) loader.victims.emplace_back(Scene().CreateObject("victim").Add<Journal>(journal, "v").Object());
  std::vector<Ref<SceneObject>> kept;
  for (int i = 0; i < 20; ++i) {
    SceneObject& k = Make("kept" + std::to_string(i));
    Scene().KeepAcrossLoads(k);
    kept.emplace_back(k);
  }
  LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "waits for the end of the frame"));
  EXPECT_TRUE(loader.built) << "carried out at the end of the same frame";
  EXPECT_NE(Scene().FindByName("next"), nullptr);
  EXPECT_EQ(Scene().FindByName("victim"), nullptr);
  for (const Ref<SceneObject>& k : kept) {
    ASSERT_TRUE(k);
    EXPECT_EQ(Of(*k).frames, 1) << k->Name() << " got one Frame() in the frame of the load";
  }

  // The walk that tells components the game went to the background runs between
  // frames: a load asked from it waits for the next frame's end all the same.
  struct Leaver : Component {
    bool built = false;
    void WentToBackground() override {
      GetScene().LoadNow([this](engine::Scene&) { built = true; });
    }
  };
  SceneObject& leaverObject = Scene().CreateObject("leaver");
  Scene().KeepAcrossLoads(leaverObject);
  Leaver& leaver = leaverObject.Add<Leaver>();
  RunFrames(1);
  Engine().EnterBackground();
  EXPECT_FALSE(leaver.built);
  RunFrames(1);
  EXPECT_TRUE(leaver.built);
  Engine().EnterForeground();
}

TEST_F(SceneRulesTest, ObjectsDestroyedInOneFrameGoInTheOrderTheyWereDestroyed) {
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 5; ++i) objects.push_back(&Make("o" + std::to_string(i)));
  SceneObject& late = Make("late");
  Of(*objects[1]).onDestroyed = [&] { Scene().Destroy(late); };  // joins the queue at its end
  for (SceneObject* o : objects) Scene().Destroy(*o);
  journal.clear();
  RunFrames(1);
  std::vector<std::string> destroyed;
  for (const std::string& line : journal)
    if (line.ends_with(".Destroyed")) destroyed.push_back(line);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"o0.Destroyed", "o1.Destroyed", "o2.Destroyed", "o3.Destroyed",
                                                 "o4.Destroyed", "late.Destroyed"}));
  EXPECT_EQ(Scene().ObjectCount(), 0u);
}

TEST_F(SceneRulesTest, AComponentSwitchedOnDuringAWalkStartsBeforeItsFirstStepOrFrame) {
  // The switch comes from a component walked before the one switched on, so the
  // walk under way reaches the new one: it must wait for its Started().
  struct Switcher : Component {
    Ref<SceneObject> target;
    bool inStep = false;
    void PhysicsStep() override {
      if (inStep && target) target->SetOn(true);
    }
    void Frame() override {
      if (!inStep && target) target->SetOn(true);
    }
  };
  for (const bool inStep : {false, true}) {
    SCOPED_TRACE(inStep ? "switched on in PhysicsStep()" : "switched on in Frame()");
    journal.clear();
    Switcher& switcher = Scene().CreateObject("switcher").Add<Switcher>();
    SceneObject& late = Make("late");
    late.SetOn(false);
    switcher.target = late;
    switcher.inStep = inStep;
    RunSeconds(0.1);  // several frames, several steps
    auto first = [&](const std::string& call) {
      return std::find(journal.begin(), journal.end(), "late." + call) - journal.begin();
    };
    ASSERT_LT(first("Started"), static_cast<std::ptrdiff_t>(journal.size()));
    EXPECT_LT(first("Started"), first("Frame"));
    EXPECT_LT(first("Started"), first("PhysicsStep"));
    Scene().Destroy(switcher.Object());
    Scene().Destroy(late);
    RunFrames(1);
  }
}

TEST_F(SceneRulesTest, UsingADeadRefThrowsAnErrorNamingItsTypeAndTheLoopGoesOn) {
  SceneObject& target = Make("target");
  const Ref<Journal> dead(Of(target));
  Scene().Destroy(target);
  RunFrames(1);
  EXPECT_THROW((void)dead->frames, engine::DeadRefError);
  EXPECT_THROW((void)*Ref<SceneObject>(), engine::DeadRefError) << "a Ref never set is dead too";
  try {
    (void)*dead;
    ADD_FAILURE() << "no DeadRefError";
  } catch (const engine::DeadRefError& e) {
    EXPECT_NE(std::string(e.what()).find("Journal"), std::string::npos) << e.what();
  }

  // Inside the loop it is one more exception of game code: logged, the rest goes on.
  struct Careless : Component {
    Ref<Journal> gone;
    int frames = 0;
    void Frame() override {
      ++frames;
      gone->frames = 0;
    }
  };
  Careless& careless = Scene().CreateObject("careless").Add<Careless>();
  careless.gone = dead;
  SceneObject& after = Make("after");
  LogCapture log;
  RunFrames(3);
  EXPECT_EQ(careless.frames, 3);
  EXPECT_EQ(Of(after).frames, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "Frame of 'careless'"));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "Ref<"));
}

}  // namespace
