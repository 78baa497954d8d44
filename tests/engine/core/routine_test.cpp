#include "engine/core/scene.hpp"
#include "engine/core/log.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::NextFrame;
using engine::NextPhysicsStep;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::UntilTrue;

struct Host : Component {
  std::vector<std::string> log;

  Routine Ticks(std::string tag, int count) {
    for (int i = 0; i < count; ++i) {
      log.push_back(tag + std::to_string(i));
      co_await NextFrame{};
    }
    log.push_back(tag + ".end");
  }
  Routine Sleeper(double seconds, bool real) {
    if (real)
      co_await WaitRealSeconds{seconds};
    else
      co_await WaitSeconds{seconds};
    log.push_back("woke");
  }
  Routine Parent() {
    log.push_back("parent.begin");
    co_await Ticks("child", 2);
    log.push_back("parent.end");
  }
  Routine Steps(int count) {
    for (int i = 0; i < count; ++i) co_await NextPhysicsStep{};
    log.push_back("steps.end");
  }
  Routine StopsItself(RoutineHandle* self) {
    co_await NextFrame{};
    self->Stop();
    log.push_back("after stop");  // runs: a stop takes effect at the next wait
    co_await NextFrame{};
    log.push_back("never");
  }
  Routine Starter() {
    co_await NextFrame{};
    RoutineHandle inner = StartRoutine(Ticks("inner", 1));
    log.push_back(inner.IsRunning() ? "inner running" : "inner done");
    co_await inner;
    log.push_back("starter.end");
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  Routine Waits(bool* flag) {
    auto condition = [flag] { return *flag; };
    co_await UntilTrue{condition};
    log.push_back("condition met");
  }
};

class RoutineTest : public test::EngineFixture {
 protected:
  Host& host = Scene().CreateObject("host").Add<Host>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
  host.StartRoutine(host.Ticks("a", 2));
  EXPECT_EQ(host.log, (std::vector<std::string>{"a0"}));
  RunFrames(1);
  EXPECT_EQ(host.log.back(), "a1");
  RunFrames(1);
  EXPECT_EQ(host.log.back(), "a.end");
}

TEST_F(RoutineTest, NestedRoutineRunsInPlace) {
  host.StartRoutine(host.Parent());
  EXPECT_EQ(host.log, (std::vector<std::string>{"parent.begin", "child0"}));
  RunFrames(2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"parent.begin", "child0", "child1", "child.end", "parent.end"}));
}

TEST_F(RoutineTest, GameTimeStopsAtTimeScaleZeroButRealTimeGoesOn) {
  Clock().SetTimeScale(0.0f);
  RoutineHandle game = host.StartRoutine(host.Sleeper(0.5, false));
  RoutineHandle real = host.StartRoutine(host.Sleeper(0.5, true));
  RunFrames(60);  // one simulated second
  EXPECT_TRUE(game.IsRunning());
  EXPECT_FALSE(real.IsRunning());
  Clock().SetTimeScale(1.0f);
  RunFrames(29);
  EXPECT_TRUE(game.IsRunning());
  RunFrames(2);
  EXPECT_FALSE(game.IsRunning());
}

TEST_F(RoutineTest, PhysicsStepWaitsFollowTheFixedStep) {
  host.StartRoutine(host.Steps(10));  // 10 steps of 0.02 s = 0.2 s = 12 frames at 60 fps
  RunFrames(11);
  EXPECT_TRUE(host.log.empty());
  RunFrames(1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"steps.end"}));
}

TEST_F(RoutineTest, StopsByHandleByDisableAndByDestroy) {
  RoutineHandle byHandle = host.StartRoutine(host.Ticks("h", 100));
  byHandle.Stop();
  byHandle.Stop();  // twice is harmless
  EXPECT_FALSE(byHandle.IsRunning());

  RoutineHandle byDisable = host.StartRoutine(host.Ticks("d", 100));
  host.Object().SetOn(false);
  EXPECT_FALSE(byDisable.IsRunning());
  engine::LogCapture log;
  EXPECT_FALSE(host.StartRoutine(host.Ticks("x", 1)).IsRunning()) << "no routine starts on an inactive object";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "activate the object first"));
  host.Object().SetOn(true);

  RoutineHandle byDestroy = host.StartRoutine(host.Ticks("z", 100));
  Scene().Destroy(host.Object());
  RunFrames(1);
  EXPECT_FALSE(byDestroy.IsRunning());
  EXPECT_EQ(Scene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartAndStopFromInsideRoutines) {
  RoutineHandle self;
  self = host.StartRoutine(host.StopsItself(&self));
  host.StartRoutine(host.Starter());
  RunFrames(3);
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(host.log, (std::vector<std::string>{"after stop", "inner0", "inner running", "inner.end", "starter.end"}));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
  engine::LogCapture log;
  RoutineHandle h = host.StartRoutine(host.Throws());
  RunFrames(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "boom"));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool flag = false;
  host.StartRoutine(host.Waits(&flag));
  RunFrames(3);
  EXPECT_TRUE(host.log.empty());
  flag = true;
  RunFrames(1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"condition met"}));
}

TEST(ClockTest, CatchUpIsCappedAndTimeScaleScalesSteps) {
  engine::Clock clock;
  EXPECT_EQ(clock.BeginFrame(1.0), engine::Clock::MAX_STEPS_PER_FRAME) << "a long hitch owes only a few steps";
  EXPECT_NEAR(clock.GameTime(), engine::Clock::MAX_FRAME_DELTA, 1e-9);
  EXPECT_NEAR(clock.RealTime(), 1.0, 1e-9);
  clock.SetTimeScale(0.0f);
  int steps = 0;
  for (int i = 0; i < 100; ++i) steps += clock.BeginFrame(0.02);
  EXPECT_EQ(steps, 0);
  clock.SetTimeScale(2.0f);
  steps = 0;
  for (int i = 0; i < 50; ++i) steps += clock.BeginFrame(0.02);
  EXPECT_EQ(steps, 100) << "2 s of game time is 100 steps";
}

}  // namespace
