/*
 * Starts tweens on an engine whose normal frame is 1/60 s and checks where the animated values
 * stand, when callbacks fire and when handles go inactive. A test starts a tween through the
 * TweenSystem, runs frames, then reads the cube's transform or a local variable that the tween
 * writes through its setter. Time passes only when frames are run, so expected values follow from
 * duration and frame count. The lambdas refer to locals of the test, so a tween still running must
 * be killed before those locals go.
 */
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/tween/tween_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Ease;
using engine::Space;
using engine::Tween;
using engine::TweenClock;
using engine::TweenSystem;

class TweenTest : public test::EngineFixture {
 protected:
  TweenSystem& tweens = TweenSystem::Of(Engine());
  engine::SceneObject& cube = Scene().CreateObject("cube");

  glm::vec3 Position() const { return cube.GetTransform().Position(); }
  // Runs frames until `tween` ends (at most `limit`); returns how many ran.
  int RunUntilDone(const Tween& tween, int limit = 1000) {
    int frames = 0;
    // The handle is tested before a frame runs, so a tween that has already ended gives 0. One
    // that never ends gives `limit` instead of hanging, which the caller's own checks have to
    // notice.
    while (tween.IsActive() && frames < limit) {
      RunFrames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(TweenTest, OfFindsTheSameSystemEachTime) {
  EXPECT_EQ(&TweenSystem::Of(Engine()), &tweens);
  EXPECT_EQ(&TweenSystem::Of(), &tweens);
}

TEST_F(TweenTest, MoveReachesItsTargetExactlyWhenItsTimeIsUpOnEveryClock) {
  const glm::vec3 end(3.0f, -2.0f, 5.5f);
  for (TweenClock clock : {TweenClock::Game, TweenClock::Real, TweenClock::PhysicsStep}) {
    SCOPED_TRACE(static_cast<int>(clock));
    // The pass before left the cube at `end`; without this reset the next move would have no
    // distance to cover.
    cube.GetTransform().SetPosition(glm::vec3(0.0f));
    const double begin = Clock().RealTime();
    double doneAt = -1.0;
    Tween move = tweens.MoveTo(cube, end, 1.0f).Eased(Ease::InOutCubic).RunOn(clock);
    move.WhenDone([&] { doneAt = Clock().RealTime() - begin; });
    RunUntilDone(move);
    EXPECT_EQ(Position(), end);
    // Done on the first frame that reaches 1 s, not a frame later.
    EXPECT_GE(doneAt, 1.0 - 1e-4);
    // In the lower bound the 1e-4 absorbs rounding in the summed frame times; here it makes the
    // limit about 1.0166 s, so a finish one whole frame late fails.
    EXPECT_LT(doneAt, 1.0 + 1.0 / 60.0 - 1e-4);
  }
}

TEST_F(TweenTest, SpeedBasedMoveTakesDistanceOverSpeed) {
  cube.GetTransform().SetPosition(glm::vec3(1.0f, 0.0f, 1.0f));
  // AtSpeed turns the last argument from seconds into units per second: z goes from 1 to 11, and
  // 10 units at 4 per second take 2.5 s.
  Tween move = tweens.MoveTo(cube, glm::vec3(1.0f, 0.0f, 11.0f), 4.0f).AtSpeed().Eased(Ease::Linear);
  RunSeconds(1.25);
  EXPECT_NEAR(Position().z, 6.0f, 0.01f);  // half of 10 units at 4 per second
  RunUntilDone(move);
  EXPECT_NEAR(Clock().GameTime(), 2.5, 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(Position(), glm::vec3(1.0f, 0.0f, 11.0f));
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
  Tween move = tweens.MoveAxisTo(cube, engine::Axis::X, 10.0f, 1.0f).Delayed(0.5f).Eased(Ease::Linear);
  RunSeconds(0.25);
  EXPECT_EQ(Position().x, 0.0f);
  // Had the start been read when the tween was made, it would be 0 and the halfway value 5, not 8.
  cube.GetTransform().SetPosition(glm::vec3(6.0f, 1.0f, 2.0f));  // moved while the tween waits
  RunSeconds(0.25 + 0.5);
  EXPECT_NEAR(Position().x, 8.0f, 0.1f);  // halfway from 6, where it stood when the delay ended
  EXPECT_EQ(Position().y, 1.0f);
  RunUntilDone(move);
  EXPECT_EQ(Position(), glm::vec3(10.0f, 1.0f, 2.0f));
}

TEST_F(TweenTest, LoopsRestartFromTheStartAndCompleteOnce) {
  // The getter returns the variable the setter writes, so a second play that read its start anew
  // would begin near 1 and hardly move. The check at 0.6 s tells the difference: 0.1 s into a 0.5
  // s play from 0 gives 0.2.
  float value = 0.0f;
  int done = 0;
  Tween loop = tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                   .Eased(Ease::Linear)
                   .Looped(3)
                   .WhenDone([&] { ++done; });
  RunSeconds(0.4);
  EXPECT_NEAR(value, 0.8f, 0.01f);
  RunSeconds(0.2);  // 0.6 s: 0.1 s into the second play
  EXPECT_NEAR(value, 0.2f, 0.01f);
  // The 0.6 s so far are 36 of the 90 frames that three plays of 0.5 s need, which leaves 54.
  EXPECT_EQ(RunUntilDone(loop), 54);  // 1.5 s in all
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ForeverLoopEndsOnlyWhenKilledAndCompletingFinishesTheCurrentPlay) {
  float value = 0.0f;
  int done = 0;
  Tween spin = tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 360.0f, 1.0f)
                   .Looped(engine::LOOP_FOREVER)
                   .WhenDone([&] { ++done; });
  RunSeconds(10.3);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_LT(value, 360.0f);
  // An endless loop never completes by itself. Kill(true) puts the value at the end of the play in
  // progress and runs the completion callback, once.
  spin.Kill(true);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(value, 360.0f);
  EXPECT_EQ(done, 1);
}

// The first frame after a long time away (a minimised game, a damaged replay) can be far
// longer than a loop: it lands in its loop at once instead of playing each one between.
TEST_F(TweenTest, AFrameOfAgesLandsInItsLoopAtOnce) {
  // 2^40 s holds more one-second plays than a 32-bit counter can count, and 2^1000 is beyond the
  // range of a float. At 2^1000 the 0.25 added below is lost to rounding, so the endless loop is
  // checked for its range and not for an exact value.
  for (const double away : {std::ldexp(1.0, 40), std::ldexp(1.0, 1000)}) {
    SCOPED_TRACE(away);
    float forever = 0.0f, counted = 0.0f;
    int done = 0;
    Tween spin = tweens.To<float>([&] { return forever; }, [&](float v) { forever = v; }, 360.0f, 1.0f)
                     .Eased(Ease::Linear)
                     .Looped(engine::LOOP_FOREVER)
                     .RunOn(TweenClock::Real);
    Tween some = tweens.To<float>([&] { return counted; }, [&](float v) { counted = v; }, 1.0f, 1.0f)
                     .Looped(100000)
                     .RunOn(TweenClock::Real)
                     .WhenDone([&] { ++done; });
    Engine().RunFrame(away + 0.25);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_GE(forever, 0.0f);
    EXPECT_LT(forever, 360.0f);
    EXPECT_FALSE(some.IsActive());
    EXPECT_EQ(counted, 1.0f);
    EXPECT_EQ(done, 1);
    // It goes on looping from there as before.
    Engine().RunFrame(0.5);
    EXPECT_TRUE(spin.IsActive());
    // Its lambdas refer to this pass's locals, so it has to stop before they go out of scope.
    spin.Kill();
  }
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsFrozen) {
  struct Case {
    TweenClock clock;
    bool moves;
  };
  Clock().SetTimeScale(0.0f);
  for (const Case& c :
       {Case{TweenClock::Game, false}, Case{TweenClock::Real, true}, Case{TweenClock::PhysicsStep, false}}) {
    SCOPED_TRACE(static_cast<int>(c.clock));
    float value = 0.0f;
    Tween t = tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).RunOn(c.clock);
    RunFrames(60);
    EXPECT_EQ(value == 1.0f, c.moves);
    EXPECT_EQ(t.IsActive(), !c.moves);
    t.Kill();
  }
}

// Covers three ways of belonging to the cube: a transform tween, a bare value tied to it with
// BindTo, and a tween that is paused. The first checks come before another frame runs, because the
// stop must take effect inside Destroy itself.
TEST_F(TweenTest, DiesQuietlyWithItsDestroyedTarget) {
  int calls = 0;
  Tween move = tweens.MoveTo(cube, glm::vec3(5.0f), 1.0f).WhenDone([&] { ++calls; });
  float opacity = 1.0f;
  Tween fade =
      tweens.To<float>([&] { return opacity; }, [&](float v) { opacity = v; }, 0.0f, 1.0f).BindTo(cube).WhenDone([&] {
        ++calls;
      });
  Tween held = tweens.ScaleTo(cube, 3.0f, 1.0f);
  held.Pause();
  RunFrames(10);
  Scene().Destroy(cube);
  EXPECT_FALSE(move.IsActive()) << "a tween stops at the mark, as the object's routines do";
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  const float opacityAtDestroy = opacity;
  RunFrames(100);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(held.IsActive());  // paused ones too
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(opacity, opacityAtDestroy);  // nothing written once the target is going
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AnObjectTakenOutOfADyingTreeKeepsItsTweensStopped) {
  engine::SceneObject& child = Scene().CreateObject("child", &cube);
  engine::SceneObject& holder = Scene().CreateObject("holder");
  bool done = false;
  Tween move = tweens.MoveTo(child, glm::vec3(9.0f), 1.0f).WhenDone([&] { done = true; });
  RunFrames(5);
  Scene().Destroy(cube);
  child.SetParent(&holder);  // saved from the tree before the destruction is carried out
  const glm::vec3 at = child.GetTransform().Position();
  RunFrames(90);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(done);
  EXPECT_EQ(child.GetTransform().Position(), at);
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
  struct Case {
    bool complete;
    bool expectDone;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.complete);
    cube.GetTransform().SetPosition(glm::vec3(0.0f));
    bool done = false;
    Tween move = tweens.MoveTo(cube, glm::vec3(0.0f, 0.0f, 8.0f), 1.0f).WhenDone([&] { done = true; });
    RunSeconds(0.5);
    const float midway = Position().z;
    move.Kill(c.complete);
    RunFrames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(done, c.expectDone);
    EXPECT_EQ(Position().z, c.complete ? 8.0f : midway);
  }
}

TEST_F(TweenTest, KillAllOfATargetCountsOnlyItsOwnTweens) {
  engine::SceneObject& other = Scene().CreateObject("other");
  tweens.MoveTo(cube, glm::vec3(1.0f), 1.0f);
  tweens.ScaleTo(cube, 2.0f, 1.0f);
  float v = 0.0f;
  // This tween knows just a getter and a setter; BindTo is what makes it count as the cube's, the
  // third one killed below.
  tweens.To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).BindTo(cube);
  Tween kept = tweens.MoveTo(other, glm::vec3(1.0f), 1.0f);
  RunFrames(5);
  EXPECT_EQ(tweens.KillAllOf(cube), 3);
  EXPECT_EQ(tweens.KillAllOf(cube), 0);
  EXPECT_TRUE(kept.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, StaleHandlesAreHarmlessEvenWhenTheStorageIsReused) {
  Tween first = tweens.MoveTo(cube, glm::vec3(1.0f), 0.1f);
  RunUntilDone(first);
  // Started after the first has ended, this one may take over its storage. If the stale handle
  // still reached it, Kill(true) would finish it at once and the IsActive check would fail.
  Tween second = tweens.MoveTo(cube, glm::vec3(2.0f), 0.5f);
  EXPECT_FALSE(first.IsActive());
  first.Kill(true);
  first.Restart();
  first.Eased(Ease::InBack).Looped(3);
  EXPECT_TRUE(second.IsActive());
  RunUntilDone(second);
  EXPECT_EQ(Position(), glm::vec3(2.0f));
  Tween none;
  EXPECT_FALSE(none.IsActive());
  none.Kill();
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensTheirOwnIncluded) {
  std::vector<std::string> log;
  float a = 0.0f, b = 0.0f;
  // Kills itself on its third update.
  int updates = 0;
  // The handle is declared first because the callback captures it by reference; updates come with
  // later frames, after the assignment.
  Tween self;
  self = tweens.To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).EachUpdate([&] {
    if (++updates == 3) self.Kill();
  });
  // Completes itself from its own update; its completion starts a follow-up move.
  Tween finisher;
  // Kill(true) runs inside the first update and takes b to 1. Its completion then starts another
  // tween, so the system must bear one ending and one beginning in the midst of an update.
  finisher = tweens.To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)
                 .EachUpdate([&] { finisher.Kill(true); })
                 .WhenDone([&] {
                   log.push_back("finisher done");
                   tweens.MoveTo(cube, glm::vec3(4.0f), 0.2f).WhenDone([&] { log.push_back("follow-up done"); });
                 });
  RunSeconds(1.0);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"finisher done", "follow-up done"}));
  EXPECT_EQ(Position(), glm::vec3(4.0f));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndKillsOnlyItsTween) {
  engine::LogCapture capture;
  Tween bad = tweens.MoveTo(cube, glm::vec3(1.0f), 1.0f).EachUpdate([] { throw std::runtime_error("boom"); });
  float v = 0.0f;
  Tween good = tweens.To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f);
  RunSeconds(0.6);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(v, 1.0f);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "boom"));
  EXPECT_FALSE(good.IsActive());
}

TEST_F(TweenTest, ShakeSwingsAndEndsExactlyWhereItStarted) {
  const glm::quat rest = engine::QuatFromEuler(glm::vec3(10.0f, 20.0f, 30.0f));
  cube.GetTransform().SetLocalRotation(rest);
  const glm::quat start = cube.GetTransform().LocalRotation();
  Tween shake = tweens.Shake(cube, 0.3f, glm::vec3(0.0f, 0.0f, 30.0f), 10, 90.0f, true)
                    .Eased(Ease::OutBack)
                    .RunOn(TweenClock::Real);
  float widest = 0.0f;
  while (shake.IsActive()) {
    RunFrames(1);
    const float angle = glm::degrees(glm::angle(glm::inverse(start) * cube.GetTransform().LocalRotation()));
    // q and -q are the same rotation, so a swing of 10 degrees may be reported as 350; the smaller
    // of angle and 360 - angle is 10 in both cases.
    widest = std::max(widest, std::min(angle, 360.0f - angle));
  }
  EXPECT_GT(widest, 3.0f);
  EXPECT_LE(widest, 30.5f);
  const glm::quat end = cube.GetTransform().LocalRotation();
  EXPECT_EQ(end.x, start.x);
  EXPECT_EQ(end.y, start.y);
  EXPECT_EQ(end.z, start.z);
  EXPECT_EQ(end.w, start.w);
}

TEST_F(TweenTest, ShakeReplaysWithTheSameSeed) {
  // Asks for the system and the scene afresh, since Restart comes between the two calls and the
  // fixture's `tweens` was bound before it.
  auto sample = [this] {
    auto& box = Scene().CreateObject("box");
    TweenSystem::Of(Engine()).Shake(box, 1.0f, glm::vec3(20.0f, 20.0f, 20.0f));
    RunFrames(17);
    return box.GetTransform().LocalRotation();
  };
  const glm::quat first = sample();
  Restart();
  const glm::quat again = sample();
  EXPECT_EQ(first, again);
  EXPECT_NE(first, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// A copy taken before the shake still gives the draw that was next then. If the live stream gives
// the same number afterwards, nothing was taken from it; a different number means it has moved on.
TEST_F(TweenTest, ShakeDrawsFromTheCosmeticStreamOnly) {
  engine::Random game = Engine().GameRandom();  // copies: what each stream would draw next
  engine::Random cosmetic = Engine().CosmeticRandom();
  Tween shake = tweens.Shake(cube, 1.0f, glm::vec3(20.0f, 20.0f, 20.0f));
  RunUntilDone(shake);
  EXPECT_EQ(Engine().GameRandom().NextDouble(), game.NextDouble()) << "the game stream's next draw is unchanged";
  EXPECT_NE(Engine().CosmeticRandom().NextDouble(), cosmetic.NextDouble()) << "the swings came from somewhere";
}

TEST_F(TweenTest, JumpRisesItsHeightAboveTheLineAndLands) {
  Tween jump = tweens.JumpTo(cube, glm::vec3(4.0f, 0.0f, 0.0f), 1.5f, 1, 0.5f).Eased(Ease::Linear);
  float highest = 0.0f;
  while (jump.IsActive()) {
    RunFrames(1);
    highest = std::max(highest, Position().y);
  }
  // With Linear easing the 15th of the 30 frames falls in the middle of the jump, at the top of
  // the arc, so the sampled maximum comes close to 1.5.
  EXPECT_NEAR(highest, 1.5f, 0.01f);
  EXPECT_EQ(Position(), glm::vec3(4.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, CounterCountsSixtyFourBitValuesToTheExactEnd) {
  std::int64_t shown = 0;
  std::vector<std::int64_t> seen;
  // Near 9e18 neighbouring doubles are 1024 apart, so an end computed in a double would come out
  // as 9000000000000000000 and lose the 7. The value still fits a signed 64-bit integer, whose
  // limit is about 9.22e18.
  const std::int64_t end = 9'000'000'000'000'000'007;
  Tween count = tweens
                    .Count([] { return std::int64_t{3}; },
                           [&](std::int64_t v) {
                             shown = v;
                             seen.push_back(v);
                           },
                           end, 0.5f)
                    .RunOn(TweenClock::Real);
  RunUntilDone(count);
  EXPECT_EQ(shown, end);
  ASSERT_GT(seen.size(), 2u);
  EXPECT_GT(seen.front(), 3);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(TweenTest, FullTurnsGoThroughTheAnglesAndShortestTakesTheShortWay) {
  // Two whole turns about z: a quarter of the way in, it has turned half a circle.
  Tween spin =
      tweens.RotateTo(cube, glm::vec3(0.0f, 0.0f, 720.0f), 1.0f, Space::Local, engine::Turn::Full).Eased(Ease::Linear);
  // 0 and 720 degrees are the same orientation, so a blend between the two rotations would not
  // move at all; going through the angles, 0.25 of 720 is 180.
  RunSeconds(0.25);
  EXPECT_NEAR(cube.GetTransform().LocalAngles().z, 180.0f, 0.5f);
  RunUntilDone(spin);
  EXPECT_NEAR(glm::angle(cube.GetTransform().LocalRotation()), 0.0f, 1e-3f);
  // From 0 to 350 degrees the short way is 10 degrees back, at 540 degrees a second.
  Tween turn = tweens.RotateTo(cube, glm::vec3(0.0f, 350.0f, 0.0f), 540.0f).AtSpeed();
  // 10 degrees at 540 per second take 0.0185 s, just over one frame, hence two frames at most; the
  // long way of 350 degrees would take 39.
  EXPECT_LE(RunUntilDone(turn), 2);
  EXPECT_NEAR(cube.GetTransform().Yaw(), -10.0f, 1e-3f);
}

TEST_F(TweenTest, FromStartsThereWhenTheTweenStarts) {
  Tween grow = tweens.ScaleTo(cube, 1.0f, 0.3f).From(0.2f).Delayed(0.1f).Eased(Ease::OutBack);
  RunFrames(1);
  EXPECT_EQ(cube.GetTransform().LocalScale(), glm::vec3(1.0f));  // untouched during the delay
  // The delay lasts 6 frames, so after 7 in all the tween is about 1 frame into its 18 and still
  // near 0.2.
  RunSeconds(0.1);
  EXPECT_LT(cube.GetTransform().LocalScale().x, 0.5f);
  RunUntilDone(grow);
  EXPECT_EQ(cube.GetTransform().LocalScale(), glm::vec3(1.0f));
  engine::LogCapture capture;
  tweens.MoveTo(cube, glm::vec3(1.0f), 1.0f).From(glm::vec2(1.0f, 2.0f));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Tween::From"));
}

TEST_F(TweenTest, PausedTweensHoldAndRestartGoesBackToTheStart) {
  Tween move = tweens.MoveAxisTo(cube, engine::Axis::Z, 10.0f, 1.0f).Eased(Ease::Linear);
  RunSeconds(0.5);
  move.Pause();
  const float held = Position().z;
  RunSeconds(1.0);
  EXPECT_EQ(Position().z, held);
  EXPECT_FALSE(move.IsPlaying());
  // Restart also lifts the pause and writes the start value at once, without waiting for a frame.
  move.Restart();
  EXPECT_EQ(Position().z, 0.0f);
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_EQ(RunUntilDone(move), 60);
}

}  // namespace
