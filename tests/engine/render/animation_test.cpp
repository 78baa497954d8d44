/*
 * Drives an Animator and a ParticleEffect through simulated frames and checks what they report
 * afterwards. Each test builds its objects in the fixture's scene, registers callbacks that count
 * or record, advances the clock with RunFrames or RunSeconds, and then compares the counts and the
 * current state. Steps within a test build on one another: counters are never reset, so the
 * expected totals include everything fired earlier.
 */
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particle_effect.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace {

using engine::Animator;
using engine::AnimatorState;
using engine::ParticleEffect;

using AnimatorTest = test::EngineFixture;

// Event times are fractions of the state's length, so 0.5 of a 0.5 s state falls at 0.25 s. At 60
// frames a second that lies between frame 14 (0.233 s) and frame 16 (0.267 s), which is why the
// two checks sit there.
TEST_F(AnimatorTest, AnEventFiresOncePerPlayAtItsTime) {
  auto& animator = Scene().CreateObject("Hammer").Add<Animator>();
  animator.AddState({"Swing", 0.5f});  // 30 frames
  int hits = 0;
  animator.AddEvent("Swing", 0.5f, [&] { ++hits; });  // the impact, 0.25 s in

  ASSERT_TRUE(animator.Play("Swing"));
  RunFrames(14);
  EXPECT_EQ(hits, 0) << "0.233 s: before the impact";
  RunFrames(2);
  EXPECT_EQ(hits, 1) << "0.267 s: past it";
  RunFrames(60);
  EXPECT_EQ(hits, 1) << "a one-shot stays at its end and fires nothing more";
  EXPECT_TRUE(animator.IsAtEnd());
  EXPECT_FLOAT_EQ(animator.Progress(), 1.0f);

  animator.Play("Swing");
  RunFrames(40);
  EXPECT_EQ(hits, 2) << "a new play fires it again";

  // The second argument is the starting fraction. An event exactly at the start still counts as
  // passed, so a single frame is enough to fire it.
  animator.Play("Swing", 0.5f);  // starting right on the event
  RunFrames(1);
  EXPECT_EQ(hits, 3);
}

TEST_F(AnimatorTest, LoopsFireEveryCycleAndSpeedAndTimeScaleApply) {
  auto& animator = Scene().CreateObject("Head").Add<Animator>();
  animator.AddState({"Run", 1.0f, true});
  int steps = 0;
  animator.AddEvent("Run", 0.5f, [&] { ++steps; });
  animator.Play("Run");
  // Progress of a looping state keeps counting whole cycles instead of wrapping, so it reads 3.2
  // here, and the next event is due at 3.5.
  RunSeconds(3.2);
  EXPECT_EQ(steps, 3) << "at 0.5, 1.5 and 2.5 s";
  EXPECT_NEAR(animator.Progress(), 3.2f, 0.02f);

  // At double speed one second adds two cycles: progress goes from about 3.2 to 5.2 and passes 3.5
  // and 4.5.
  animator.SetSpeed(2.0f);
  RunSeconds(1.0);
  EXPECT_EQ(steps, 5) << "twice as fast: two more cycles in a second";

  Clock().SetTimeScale(0.0f);
  RunFrames(120);
  EXPECT_EQ(steps, 5) << "the game clock is frozen";
  // The doubled speed still applies on the real clock, so 60 frames add two more cycles and pass
  // 5.5 and 6.5, while the time scale stays at zero.
  animator.SetUsesRealTime(true);
  RunFrames(60);
  EXPECT_EQ(steps, 7) << "on the real clock it plays on";
}

TEST_F(AnimatorTest, OneShotsGoOnToTheirNextStateAndUnknownStatesAreRefused) {
  auto& animator = Scene().CreateObject("Head").Add<Animator>();
  animator.AddState({"Run", 1.0f, true});
  animator.AddState({"Eat", 0.25f, false, 1.0f, "Run"});
  animator.SetDefaultState("Run");
  EXPECT_EQ(animator.CurrentState(), "Run") << "an animator that is on starts its default state";

  animator.Play("Eat");
  // Eat uses up 0.25 s of the half second, and the other 0.25 s goes into Run, which is 1 s long,
  // hence a progress of 0.25.
  RunSeconds(0.5);
  EXPECT_EQ(animator.CurrentState(), "Run");
  EXPECT_NEAR(animator.Progress(), 0.25f, 0.03f) << "the time left over carries into the next state";

  engine::LogCapture log;
  // Playing an unknown state is a soft failure: it returns false, logs a warning and leaves the
  // current state running. Mistakes in the setup, such as a state of zero length or an event on an
  // unknown state, throw instead.
  EXPECT_FALSE(animator.Play("Dance"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Dance'"));
  EXPECT_EQ(animator.CurrentState(), "Run");
  EXPECT_THROW(animator.AddState({"Broken", 0.0f}), std::invalid_argument);
  EXPECT_THROW(animator.AddEvent("Dance", 0.5f, [] {}), std::invalid_argument);

  animator.Play("Eat");
  animator.Object().SetOn(false);
  animator.Object().SetOn(true);
  EXPECT_EQ(animator.CurrentState(), "Run") << "a re-enabled (pooled) model starts over in its default state";
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheStep) {
  auto& animator = Scene().CreateObject("Head").Add<Animator>();
  animator.AddState({"Die", 0.1f});
  animator.AddState({"Gone", 1.0f});
  std::vector<std::string> fired;
  // This fires at 0.02 s, in the second frame, and switches state from inside the animator's own
  // update. The event at 0.09 s would fall within the ten frames (0.167 s) if Die went on, so its
  // absence from the list shows that leaving a state drops its remaining events.
  animator.AddEvent("Die", 0.2f, [&] {
    fired.push_back("die");
    animator.Play("Gone");
  });
  animator.AddEvent("Die", 0.9f, [&] { fired.push_back("late"); });
  animator.Play("Die");
  RunFrames(10);
  EXPECT_EQ(fired, std::vector<std::string>{"die"});
  EXPECT_EQ(animator.CurrentState(), "Gone");
}

using ParticleTest = test::EngineFixture;

TEST_F(ParticleTest, AOneShotStopsByItselfOnTheGameClock) {
  engine::SceneObject& object = Scene().CreateObject("Burst");
  ParticleEffect::Settings settings;
  settings.duration = 0.5f;
  settings.particleLifetime = 0.5f;
  settings.playWhenEnabled = false;
  settings.endAction = ParticleEffect::EndAction::Deactivate;
  auto& burst = object.Add<ParticleEffect>(settings);
  int ended = 0;
  burst.onEnded = [&] { ++ended; };
  EXPECT_FALSE(burst.IsPlaying());

  burst.Play();
  // At 0.6 s emission has ended, but particles born just before 0.5 s live until about 1.0 s, so
  // the effect is still playing without emitting. The 0.5 s after the freeze brings the game clock
  // to 1.1 s, past the last of them.
  RunSeconds(0.6);
  EXPECT_TRUE(burst.IsPlaying());
  EXPECT_FALSE(burst.IsEmitting()) << "emission ends after its duration";
  Clock().SetTimeScale(0.0f);
  RunFrames(120);
  EXPECT_TRUE(burst.IsPlaying()) << "a frozen game freezes the effect";
  Clock().SetTimeScale(1.0f);
  RunSeconds(0.5);
  EXPECT_FALSE(burst.IsPlaying()) << "its last particles have lived out";
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(object.IsOn()) << "the end action put it away";
}

TEST_F(ParticleTest, LoopsPlayUntilStoppedAndNestedEffectsFollowTheirParent) {
  engine::SceneObject& trail = Scene().CreateObject("Trail");
  engine::SceneObject& sparks = Scene().CreateObject("Sparks", &trail);
  ParticleEffect::Settings loop;
  loop.looping = true;
  auto& parent = trail.Add<ParticleEffect>(loop);
  auto& child = sparks.Add<ParticleEffect>(loop);
  EXPECT_TRUE(parent.IsPlaying()) << "plays when its object becomes active";
  RunSeconds(5.0);
  EXPECT_TRUE(child.IsPlaying());

  // StopEmitting and Play called on the parent also reach the effect on the nested object, whereas
  // Stop(false) leaves that one alone.
  parent.StopEmitting();
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_FALSE(child.IsEmitting());
  RunSeconds(1.1);
  EXPECT_FALSE(parent.IsPlaying());
  EXPECT_FALSE(child.IsPlaying()) << "stopped emitting, the particles die within their lifetime";

  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  parent.Stop(false);
  EXPECT_FALSE(parent.IsPlaying());
  EXPECT_TRUE(child.IsPlaying()) << "only the parent was stopped";
  trail.SetOn(false);
  EXPECT_FALSE(child.IsPlaying()) << "a deactivated effect is stopped";
}

}  // namespace
