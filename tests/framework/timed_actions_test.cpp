/*
 * Runs delayed and repeated actions on a host component and compares what happened with simulated
 * time. Actions made by Note append a word to a shared list, so a test can check how often they
 * ran, in which order, and whether the completion came last. Time moves only through RunFrames,
 * and deadlines are probed shortly before and after. Handles returned by the calls show whether
 * something is still waiting, and can stop it early.
 */
#include "framework/timed_actions.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using Quilnar::Delay;
using Quilnar::DisposableRoutine;
using Quilnar::DoActionEveryTime;

// 60 simulated frames make one second; checks sit a few frames either side of a
// deadline so that rounding of the frame sum never decides a test.
constexpr std::uint64_t FRAMES_PER_SECOND = 60;
constexpr std::uint64_t EARLY = 54;  // 0.9 s
constexpr std::uint64_t LATE = 66;   // 1.1 s

class TimedActionsTest : public test::EngineFixture {
 protected:
  engine::Component& host = Scene().CreateObject("host").Add<engine::Component>();
  std::vector<std::string> events;
  // The word is copied into the closure, but the list is reached through the fixture, so the
  // action must not run after the fixture is gone.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(events.begin(), events.end(), what)); }
};

TEST_F(TimedActionsTest, DelayRunsOnceAfterItsTimeOnlyWhenItCan) {
  // The handle field tells whether the call should return a valid handle. That is so only when a
  // wait really begins: a zero delay has already run its action by the time Delay returns.
  struct Case {
    const char* name;
    float seconds;
    bool active;
    int runsAtOnce;
    int runsAfterTwoSeconds;
    bool handle;
  };
  const Case cases[] = {
      {"zero runs before returning", 0.0f, true, 1, 1, false},
      {"negative never runs", -1.0f, true, 0, 0, false},
      {"inactive object never runs", 1.0f, false, 0, 0, false},
      {"positive runs once later", 1.0f, true, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Set for every case, because the inactive case comes before one that needs the host switched
    // on again.
    host.Object().SetOn(c.active);
    const DisposableRoutine handle = Delay(host, c.seconds, Note("run"));
    EXPECT_EQ(Count("run"), c.runsAtOnce);
    EXPECT_EQ(handle.Valid(), c.handle);
    RunFrames(2 * FRAMES_PER_SECOND);
    EXPECT_EQ(Count("run"), c.runsAfterTwoSeconds);
  }
  host.Object().SetOn(true);
  // The host is on and the delay is positive, so the missing action alone makes the handle
  // invalid.
  EXPECT_FALSE(Delay(host, 1.0f, nullptr).Valid());
}

TEST_F(TimedActionsTest, DelayWaitsOnTheChosenClock) {
  // Both handles are dropped at once and the actions still run later, so losing a handle does not
  // cancel its wait.
  Delay(host, 1.0f, Note("game"));
  Delay(host, 1.0f, Note("real"), /*ignoreTimeScale=*/true);
  // Set after both waits have begun, which shows that a running wait follows later changes of the
  // time scale.
  Clock().SetTimeScale(0.0f);
  RunFrames(EARLY);
  EXPECT_TRUE(events.empty());
  RunFrames(LATE - EARLY);
  EXPECT_EQ(events, (std::vector<std::string>{"real"}));
  RunFrames(3 * FRAMES_PER_SECOND);
  EXPECT_EQ(Count("game"), 0);  // game time is frozen
  Clock().SetTimeScale(1.0f);
  // The game delay gained nothing while frozen, so it still needs its whole second: 66 frames at
  // normal speed get it past that point.
  RunFrames(LATE);
  EXPECT_EQ(Count("game"), 1);
}

TEST_F(TimedActionsTest, DisposingBeforeTheTimeStopsTheAction) {
  DisposableRoutine handle = Delay(host, 1.0f, Note("run"));
  ASSERT_TRUE(handle.IsRunning());
  RunFrames(EARLY);
  handle.Dispose();
  EXPECT_FALSE(handle.IsRunning());
  handle.Dispose();  // twice is harmless
  RunFrames(2 * FRAMES_PER_SECOND);
  EXPECT_TRUE(events.empty());
}

TEST_F(TimedActionsTest, CountedRepeatWithDoOnStartRunsAtOnceThenEachIntervalThenCompletes) {
  // The run at the start counts towards the three, so the others are due at 1 s and 2 s, not at 1,
  // 2 and 3 s.
  const DisposableRoutine handle = DoActionEveryTime(host, 1.0f, 3, Note("run"), Note("done"), /*doOnStart=*/true);
  EXPECT_EQ(events, (std::vector<std::string>{"run"}));
  RunFrames(EARLY);
  EXPECT_EQ(Count("run"), 1);
  RunFrames(LATE - EARLY);
  EXPECT_EQ(Count("run"), 2);
  // 54 + 12 + 48 frames make 114, which is 1.9 s and just short of the third run.
  RunFrames(FRAMES_PER_SECOND - 12);  // 1.9 s
  EXPECT_EQ(Count("run"), 2);
  RunFrames(12);  // 2.1 s: the third run, and the completion right behind it
  EXPECT_EQ(events, (std::vector<std::string>{"run", "run", "run", "done"}));
  EXPECT_FALSE(handle.IsRunning());
  RunFrames(3 * FRAMES_PER_SECOND);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(TimedActionsTest, ImmediateAndDegenerateCounts) {
  struct Case {
    const char* name;
    float seconds;
    int count;
    bool doOnStart;
    std::vector<std::string> atOnce;
    bool handle;
  };
  // A zero interval with a count finishes inside the call, but without an end it could never
  // return, so it does nothing. A count of 0 skips even the run at the start, yet still completes.
  // Work that completes at once on a positive interval returns a handle that is valid but no
  // longer running.
  const Case cases[] = {
      {"zero interval runs every count at once", 0.0f, 3, false, {"run", "run", "run", "done"}, false},
      {"count 0 only completes", 1.0f, 0, false, {"done"}, true},
      {"count 0 with doOnStart only completes", 1.0f, 0, true, {"done"}, true},
      {"count 1 with doOnStart completes at once", 1.0f, 1, true, {"run", "done"}, true},
      {"zero interval forever does nothing", 0.0f, -1, false, {}, false},
      {"negative interval does nothing", -1.0f, 3, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    const DisposableRoutine handle =
        DoActionEveryTime(host, c.seconds, c.count, Note("run"), Note("done"), c.doOnStart);
    EXPECT_EQ(events, c.atOnce);
    EXPECT_EQ(handle.Valid(), c.handle);
    EXPECT_FALSE(handle.IsRunning());
    // Two more seconds would bring out a run or a second completion that was wrongly left
    // scheduled.
    RunFrames(2 * FRAMES_PER_SECOND);
    EXPECT_EQ(events, c.atOnce);
  }
}

TEST_F(TimedActionsTest, EndlessRepeatStopsOnDisposeOrWhenTheObjectIsSwitchedOff) {
  DisposableRoutine disposed = DoActionEveryTime(host, 0.5f, Note("a"), Note("never"));
  DoActionEveryTime(host, 0.5f, Note("b"), /*doOnStart=*/false, /*ignoreTimeScale=*/true);
  RunFrames(3 * FRAMES_PER_SECOND + 15);  // 3.25 s: each wait may end up to a frame late
  // Runs fall due at 0.5, 1.0 and so on up to 3.0 s; the seventh is due at 3.5 s, well after the
  // 3.25 s reached here.
  EXPECT_EQ(Count("a"), 6);
  EXPECT_EQ(Count("b"), 6);
  disposed.Dispose();
  RunFrames(FRAMES_PER_SECOND);
  EXPECT_EQ(Count("a"), 6);
  EXPECT_EQ(Count("b"), 8);
  // Off and on again with no frame between: the repeat must end at the switch-off and not resume,
  // or four more runs would follow in the next two seconds.
  host.Object().SetOn(false);
  host.Object().SetOn(true);
  RunFrames(2 * FRAMES_PER_SECOND);
  EXPECT_EQ(Count("b"), 8);
  // Disposing an endless repeat does not count as completing it.
  EXPECT_EQ(Count("never"), 0);
}

TEST_F(TimedActionsTest, RepeatsKeepTheirCadenceAtAnyFrameRate) {
  // A 60-tick countdown, one run a second: the n-th run on the first frame at or past
  // n seconds, so the last comes at 60 s, not a frame later per tick.
  for (bool real : {false, true}) {
    for (int fps : {30, 60, 144}) {
      SCOPED_TRACE(std::string(real ? "real" : "game") + " clock at " + std::to_string(fps) + " fps");
      Clock().SetTargetFrameRate(fps);
      // The engine is shared by all six rounds and its clocks keep running, so times are taken
      // relative to the start of the round.
      const double start = real ? Clock().RealTime() : Clock().GameTime();
      std::vector<double> at;
      bool done = false;
      DoActionEveryTime(
          host, 1.0f, 60, [&] { at.push_back((real ? Clock().RealTime() : Clock().GameTime()) - start); },
          [&] { done = true; }, /*doOnStart=*/false, /*ignoreTimeScale=*/real);
      // One second more than the 60 runs need, so a slightly late last run still shows up in the
      // list and fails on its time, not on its count.
      RunFrames(static_cast<std::uint64_t>(61 * fps));
      ASSERT_TRUE(done);
      ASSERT_EQ(at.size(), 60u);
      for (std::size_t n = 0; n < at.size(); ++n) {
        EXPECT_GE(at[n], static_cast<double>(n + 1) - 1e-9) << "run " << n + 1;
        // At 30 fps the first run must come from 1 s to just under 1.034 s, and the 60th has the
        // same narrow window after 60 s. Lateness that added up from wait to wait would soon leave
        // it.
        EXPECT_LT(at[n], static_cast<double>(n + 1) + 1.0 / fps + 1e-9) << "run " << n + 1;
      }
    }
  }
}

TEST_F(TimedActionsTest, HandleOfADestroyedOwnerDisposesHarmlessly) {
  DisposableRoutine handle = DoActionEveryTime(host, 1.0f, Note("run"));
  // The host reference must not be used from here on; only the handle is, and it has to cope with
  // its owner being gone.
  Scene().Destroy(host.Object());
  RunFrames(2 * FRAMES_PER_SECOND);
  EXPECT_FALSE(handle.IsRunning());
  handle.Dispose();
  EXPECT_TRUE(events.empty());
}

}  // namespace
