/*
 * Checks how routines wait, nest, stop and fail when the scene's frames resume them. Host supplies
 * coroutines that write to a log; a test starts one, runs a known number of frames and compares
 * the log or the handle's state. WaitsFromFrame starts its routine from inside a frame instead, to
 * show that a wait never ends in the frame it began. The last test uses a bare clock and covers
 * the step and time-scale rules that the timed waits rest on.
 */
#include "engine/core/scene.hpp"
#include "engine/core/log.hpp"
#include "tests/support/engine_fixture.hpp"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Component;
using engine::NextFrame;
using engine::NextPhysicsStep;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::UntilGameTime;
using engine::UntilRealTime;
using engine::UntilTrue;
using engine::WhileTrue;

// The log is shared by all routines started on this host, so its order shows how they interleave.
struct Host : Component {
  std::vector<std::string> log;

  // The tag is taken by value: the coroutine keeps its own copy, which stays valid across the
  // waits. A count of 2 logs 0 at the start, 1 after one frame and the end after two.
  Routine Ticks(std::string tag, int count) {
    for (int i = 0; i < count; ++i) {
      log.push_back(tag + std::to_string(i));
      co_await NextFrame{};
    }
    log.push_back(tag + ".end");
  }
  // Sleeps `seconds`, told as a length or as the time on the clock to wake at.
  Routine Sleeper(double seconds, bool real, bool absolute = false) {
    const double now = real ? Clock().RealTime() : Clock().GameTime();
    if (real && absolute)
      co_await UntilRealTime{now + seconds};
    else if (real)
      co_await WaitRealSeconds{seconds};
    else if (absolute)
      co_await UntilGameTime{now + seconds};
    else
      co_await WaitSeconds{seconds};
    log.push_back("woke");
  }
  Routine Parent() {
    log.push_back("parent.begin");
    // Awaiting a routine directly runs it as part of this one, with no extra frame before or after
    // it.
    co_await Ticks("child", 2);
    log.push_back("parent.end");
  }
  Routine Steps(int count) {
    for (int i = 0; i < count; ++i) co_await NextPhysicsStep{};
    log.push_back("steps.end");
  }
  // Takes a pointer because the handle is assigned only when StartRoutine returns, by which time
  // the routine has already run to its first wait. That wait must therefore come before self is
  // used.
  Routine StopsItself(RoutineHandle* self) {
    co_await NextFrame{};
    self->Stop();
    log.push_back("after stop");  // runs: a stop takes effect at the next wait
    co_await NextFrame{};
    log.push_back("never");
  }
  Routine Starter() {
    co_await NextFrame{};
    // Runs the inner routine to its first wait before returning, so "inner0" is logged ahead of
    // "inner running".
    RoutineHandle inner = StartRoutine(Ticks("inner", 1));
    log.push_back(inner.IsRunning() ? "inner running" : "inner done");
    // Waits for a routine that was started on its own, through its handle.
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
  // A countdown as the match runs it: one tick a second, each due at start + n seconds.
  Routine Countdown(int ticks, std::vector<double>* at) {
    const double start = Clock().GameTime();
    // Counting from start rather than from the last wake keeps lateness from adding up: tick 3 is
    // due at start + 3 however late tick 2 came.
    for (int n = 1; n <= ticks; ++n) {
      co_await UntilGameTime{start + n};
      at->push_back(Clock().GameTime() - start);
    }
  }
  Routine ThrowingChild() {
    co_await NextFrame{};
    throw std::runtime_error("child failed");
  }
  // A child's exception comes out of the co_await, so an ordinary try block around it catches it.
  Routine CatchesChild() {
    try {
      co_await ThrowingChild();
      log.push_back("went on as if nothing happened");
    } catch (const std::runtime_error& e) {
      log.push_back(std::string("caught: ") + e.what());
    }
  }
  Routine LetsChildFail() {
    co_await ThrowingChild();
    log.push_back("after the failed child");
  }

  engine::Clock& Clock() { return GetEngine().GetClock(); }
};

// Starts, from its own Frame(), a routine that makes one wait. Frame() runs before the
// frame's routines are resumed, so a wait that could end in the frame it began would.
struct WaitsFromFrame : Component {
  enum class Wait {
    NextFrame,
    ZeroSeconds,
    ZeroRealSeconds,
    GameTimeNow,
    RealTimeNow,
    TrueAfterTheCheck,
    FalseAfterTheCheck,
  };
  Wait wait = Wait::NextFrame;
  bool start = false;
  // Frame numbers of the start and end of the wait; the test sets resumed to 0 to mean not yet.
  std::uint64_t begun = 0;
  std::uint64_t resumed = 0;
  bool flag = false;

  void Frame() override {
    if (!start) return;
    // Cleared first, so one request starts one routine and later frames do nothing.
    start = false;
    begun = GetEngine().GetClock().FrameCount();
    StartRoutine(Once());
  }
  Routine Once() {
    const engine::Clock& clock = GetEngine().GetClock();
    switch (wait) {
      case Wait::NextFrame: co_await NextFrame{}; break;
      case Wait::ZeroSeconds: co_await WaitSeconds{0.0}; break;
      case Wait::ZeroRealSeconds: co_await WaitRealSeconds{0.0}; break;
      case Wait::GameTimeNow: co_await UntilGameTime{clock.GameTime()}; break;
      // A second in the past, so the wait is already over when it is made.
      case Wait::RealTimeNow: co_await UntilRealTime{clock.RealTime() - 1.0}; break;
      case Wait::TrueAfterTheCheck: {
        // False when first checked, true from then on.
        const UntilTrue until{[this] { return std::exchange(flag, true); }};
        co_await until;
        break;
      }
      case Wait::FalseAfterTheCheck: {
        // The exchange returns the old value and stores true, so the condition holds at the first
        // check and fails from the second on. It relies on flag being false when the case begins.
        const WhileTrue whileTrue{[this] { return !std::exchange(flag, true); }};
        co_await whileTrue;
        break;
      }
    }
    resumed = clock.FrameCount();
  }
};

class RoutineTest : public test::EngineFixture {
 protected:
  // Made while the fixture is constructed, so the scene has to exist once the base class is built,
  // before SetUp.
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
  // The first frame logs "child1"; the second logs both ends, as the parent goes on in the frame
  // its child finishes.
  RunFrames(2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"parent.begin", "child0", "child1", "child.end", "parent.end"}));
}

TEST_F(RoutineTest, GameTimeStopsAtTimeScaleZeroButRealTimeGoesOn) {
  for (bool absolute : {false, true}) {
    SCOPED_TRACE(absolute ? "until a time" : "for a length");
    // Set again on each pass, because the pass before left the scale at 1.
    Clock().SetTimeScale(0.0f);
    RoutineHandle game = host.StartRoutine(host.Sleeper(0.5, false, absolute));
    RoutineHandle real = host.StartRoutine(host.Sleeper(0.5, true, absolute));
    RunFrames(60);  // one simulated second
    EXPECT_TRUE(game.IsRunning());
    EXPECT_FALSE(real.IsRunning());
    Clock().SetTimeScale(1.0f);
    // Half a second is 30 frames at 60 a second: after 29 the routine still sleeps, and the two
    // that follow leave one frame for rounding.
    RunFrames(29);
    EXPECT_TRUE(game.IsRunning());
    RunFrames(2);
    EXPECT_FALSE(game.IsRunning());
  }
}

TEST_F(RoutineTest, PhysicsStepWaitsFollowTheFixedStep) {
  host.StartRoutine(host.Steps(10));  // 10 steps of 0.02 s = 0.2 s = 12 frames at 60 fps
  // Eleven frames are about 0.183 s, enough for nine steps only.
  RunFrames(11);
  EXPECT_TRUE(host.log.empty());
  RunFrames(1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"steps.end"}));
}

TEST_F(RoutineTest, StopsByHandleByDisableAndByDestroy) {
  // The counts of 100 are far more than the frames run here, so none of these routines can end by
  // itself.
  RoutineHandle byHandle = host.StartRoutine(host.Ticks("h", 100));
  byHandle.Stop();
  byHandle.Stop();  // twice is harmless
  EXPECT_FALSE(byHandle.IsRunning());

  RoutineHandle byDisable = host.StartRoutine(host.Ticks("d", 100));
  // Takes effect at once; no frame has to run before the handle shows it.
  host.Object().SetOn(false);
  EXPECT_FALSE(byDisable.IsRunning());
  engine::LogCapture log;
  EXPECT_FALSE(host.StartRoutine(host.Ticks("x", 1)).IsRunning()) << "no routine starts on an inactive object";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "activate the object first"));
  // Needed for the next routine to start at all.
  host.Object().SetOn(true);

  RoutineHandle byDestroy = host.StartRoutine(host.Ticks("z", 100));
  Scene().Destroy(host.Object());
  // Runs a frame so that the destruction is carried out. From here on only the handle and the
  // scene are used, not host.
  RunFrames(1);
  EXPECT_FALSE(byDestroy.IsRunning());
  EXPECT_EQ(Scene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartAndStopFromInsideRoutines) {
  RoutineHandle self;
  self = host.StartRoutine(host.StopsItself(&self));
  host.StartRoutine(host.Starter());
  // In the first frame the first routine stops itself and logs "after stop", then the starter logs
  // its two lines. The rest leave time for the inner routine to end and its starter to follow;
  // "never" must not appear.
  RunFrames(3);
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(host.log, (std::vector<std::string>{"after stop", "inner0", "inner running", "inner.end", "starter.end"}));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
  engine::LogCapture log;
  RoutineHandle h = host.StartRoutine(host.Throws());
  // The exception must not escape from here; it ends the routine and goes to the log.
  RunFrames(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "boom"));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool flag = false;
  host.StartRoutine(host.Waits(&flag));
  // The condition is false at each check, so nothing is logged however many frames pass.
  RunFrames(3);
  EXPECT_TRUE(host.log.empty());
  flag = true;
  RunFrames(1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"condition met"}));
}

TEST_F(RoutineTest, NoWaitEndsInTheFrameItBegan) {
  using Wait = WaitsFromFrame::Wait;
  auto& waiter = Scene().CreateObject("waiter").Add<WaitsFromFrame>();
  for (Wait wait : {Wait::NextFrame, Wait::ZeroSeconds, Wait::ZeroRealSeconds, Wait::GameTimeNow, Wait::RealTimeNow,
                    Wait::TrueAfterTheCheck, Wait::FalseAfterTheCheck}) {
    SCOPED_TRACE(static_cast<int>(wait));
    waiter.wait = wait;
    // The two condition waits leave this true, and they need it false for their first check.
    waiter.flag = false;
    waiter.resumed = 0;
    waiter.start = true;
    // This frame calls Frame(), which starts the routine, and then resumes the routines that are
    // due; the new one must not be among them.
    RunFrames(1);
    ASSERT_NE(waiter.begun, 0u);
    EXPECT_EQ(waiter.resumed, 0u) << "resumed in the frame its wait began";
    RunFrames(1);
    EXPECT_EQ(waiter.resumed, waiter.begun + 1) << "due at once: the next frame resumes it";
  }
}

TEST_F(RoutineTest, ANestedRoutinesFailureReachesItsCaller) {
  engine::LogCapture capture;
  host.StartRoutine(host.CatchesChild());
  RoutineHandle uncaught = host.StartRoutine(host.LetsChildFail());
  // Both children throw after one frame. The log ends up with one entry, since the uncaught
  // failure also skips the line after its co_await.
  RunFrames(2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"caught: child failed"}));
  EXPECT_FALSE(uncaught.IsRunning());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "child failed")) << "uncaught, it ends the routine, logged";
}

TEST_F(RoutineTest, ACountdownOnAbsoluteTimesKeepsItsCadenceAtAnyFrameRate) {
  for (int fps : {30, 60, 144}) {
    SCOPED_TRACE(fps);
    Clock().SetTargetFrameRate(fps);
    std::vector<double> at;
    RoutineHandle countdown = host.StartRoutine(host.Countdown(60, &at));
    // One second more than the 60 ticks need.
    RunFrames(static_cast<std::uint64_t>(61 * fps));
    ASSERT_FALSE(countdown.IsRunning());
    ASSERT_EQ(at.size(), 60u);
    const double frame = 1.0 / fps;
    for (std::size_t n = 0; n < at.size(); ++n) {
      // Each tick on the first frame at or past its time: late by less than a frame, never early.
      EXPECT_GE(at[n], static_cast<double>(n + 1) - 1e-9) << "tick " << n + 1;
      // At 30 frames a second, tick 1 may come from 1.0 up to about 1.033 s. The 1e-9 allows for
      // rounding in the summed times.
      EXPECT_LT(at[n], static_cast<double>(n + 1) + frame + 1e-9) << "tick " << n + 1;
    }
  }
}

// BeginFrame returns the number of physics steps owed. A frame of 1 s is cut to MAX_FRAME_DELTA
// for game time, while real time takes the whole second.
TEST(ClockTest, CatchUpIsCappedAndTimeScaleScalesSteps) {
  engine::Clock clock;
  EXPECT_EQ(clock.BeginFrame(1.0), engine::Clock::MAX_STEPS_PER_FRAME) << "a long hitch owes only a few steps";
  EXPECT_NEAR(clock.GameTime(), engine::Clock::MAX_FRAME_DELTA, 1e-9);
  EXPECT_NEAR(clock.RealTime(), 1.0, 1e-9);
  clock.SetTimeScale(0.0f);
  int steps = 0;
  // At scale 0 no game time builds up, so a hundred frames owe no step.
  for (int i = 0; i < 100; ++i) steps += clock.BeginFrame(0.02);
  EXPECT_EQ(steps, 0);
  clock.SetTimeScale(2.0f);
  steps = 0;
  // 50 frames of 0.02 s at double speed make the 2 s of game time.
  for (int i = 0; i < 50; ++i) steps += clock.BeginFrame(0.02);
  EXPECT_EQ(steps, 100) << "2 s of game time is 100 steps";
}

}  // namespace
