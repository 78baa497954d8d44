/*
 * Tests sequences, which play tweens, gaps and calls on one timeline. Callbacks made by Mark write
 * their name and time into `events`, and the tests compare that record with the timeline they
 * built. They cover order and timing at different frame rates, delay and loops, ending early,
 * refused entries and destroyed targets. Once a sequence has taken a tween, only the sequence
 * plays or ends it.
 */
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/tween/tween_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::TweenClock;
using engine::TweenSystem;

// Used both for callbacks that fired and for the timeline a test expects.
struct Event {
  std::string name;
  double at;  // seconds since the sequence was made
};

class SequenceTest : public test::EngineFixture {
 protected:
  TweenSystem& tweens = TweenSystem::Of(Engine());
  engine::SceneObject& cube = Scene().CreateObject("cube");
  std::vector<Event> events;
  // Zero suits a sequence made when the test starts; a test that times several in turn has to set
  // it before each.
  double begin = 0.0;

  std::function<void()> Mark(std::string name) {
    // The name is copied into the callback, but the clock and `begin` are read when it fires.
    return [this, name] { events.push_back({name, Clock().RealTime() - begin}); };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Event& e : events) out.push_back(e.name);
    return out;
  }
  void RunUntilDone(const Tween& t) {
    // The frame limit turns a tween that does not end into a failed check instead of a hang.
    for (int i = 0; i < 10000 && t.IsActive(); ++i) RunFrames(1);
  }

  // A timeline of every kind of entry: 0.3 s move, a fade alongside it, a 0.2 s gap,
  // a call, an insert at 0.1 s, a call at 0.05 s, then a final 0.25 s move.
  Sequence Build(float& opacity) {
    // `opacity` is captured by reference and must outlive the sequence. The first move ends at 0.3
    // s and the gap at 0.5 s, so the last move runs from 0.5 to 0.75 s; the entries placed at
    // fixed times do not push it back.
    Sequence s = tweens.NewSequence();
    s.Then(tweens.MoveAxisTo(cube, engine::Axis::X, 3.0f, 0.3f).Eased(Ease::Linear).WhenDone(Mark("move done")))
        .With(tweens.To<float>([&opacity] { return opacity; }, [&opacity](float v) { opacity = v; }, 1.0f, 0.15f)
                  .WhenDone(Mark("fade done")))
        .Wait(0.2f)
        .ThenCall(Mark("call 0.5"))
        .At(0.1f, tweens.ScaleTo(cube, 2.0f, 0.1f).WhenDone(Mark("scale done")))
        .CallAt(0.05f, Mark("call 0.05"))
        .Then(tweens.MoveAxisTo(cube, engine::Axis::X, -1.0f, 0.25f).Eased(Ease::Linear).WhenDone(Mark("back done")));
    s.WhenDone(Mark("sequence done"));
    return s;
  }
};

TEST_F(SequenceTest, EntriesStartAndCallsFireInTimelineOrderAtTheirTimes) {
  float opacity = 0.0f;
  Sequence s = Build(opacity);
  RunSeconds(0.4);
  EXPECT_EQ(cube.GetTransform().Position().x, 3.0f);
  EXPECT_EQ(opacity, 1.0f);
  EXPECT_EQ(cube.GetTransform().LocalScale(), glm::vec3(2.0f));
  RunFrames(12);  // 0.6 s: 0.1 s into the last move, which starts from where the first ended
  // 0.1 s of 0.25 s is 40 percent of the way from 3 to -1, so 3 - 0.4 * 4 = 1.4.
  EXPECT_NEAR(cube.GetTransform().Position().x, 1.4f, 1e-3f);
  RunUntilDone(s);
  EXPECT_EQ(cube.GetTransform().Position().x, -1.0f);
  const std::vector<Event> expected{{"call 0.05", 0.05},    {"fade done", 0.15}, {"scale done", 0.2},
                                    {"move done", 0.3},     {"call 0.5", 0.5},   {"back done", 0.75},
                                    {"sequence done", 0.75}};
  ASSERT_EQ(Names().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(events[i].name, expected[i].name);
    // A callback fires on the first frame at or past its time: not early, apart from rounding, and
    // less than one frame late.
    EXPECT_GE(events[i].at, expected[i].at - 1e-4);
    EXPECT_LT(events[i].at, expected[i].at + 1.0 / 60.0);
  }
}

TEST_F(SequenceTest, TimelineDoesNotDriftWithTheFrameLength) {
  // Twenty short entries end to end: a step that lost its leftover time would fall
  // behind by up to a frame per entry.
  auto run = [this](int fps) {
    Clock().SetTargetFrameRate(fps);
    // Both runs share `events` and `begin`, so each run starts by resetting them and returns a
    // copy of its record.
    events.clear();
    begin = Clock().RealTime();
    float value = 0.0f;
    Sequence s = tweens.NewSequence();
    for (int i = 0; i < 10; ++i) {
      const auto target = static_cast<float>(i + 1);
      // Each round lasts 0.07 + 0.03 = 0.1 s, so the ten rounds end at 1 s.
      s.Then(tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, target, 0.07f)
                 .WhenDone(Mark("tween " + std::to_string(i))));
      s.Wait(0.03f).ThenCall(Mark("call " + std::to_string(i)));
    }
    s.WhenDone(Mark("end"));
    RunUntilDone(s);
    EXPECT_EQ(value, 10.0f);
    return events;
  };
  const std::vector<Event> slow = run(30);
  const std::vector<Event> fast = run(144);
  // Ten tweens, ten calls and the end make 21 events.
  ASSERT_EQ(slow.size(), 21u);
  ASSERT_EQ(fast.size(), slow.size());
  for (std::size_t i = 0; i < slow.size(); ++i) {
    SCOPED_TRACE(slow[i].name);
    EXPECT_EQ(fast[i].name, slow[i].name);
    // Even indices are tweens and odd ones calls: index 4 is tween 2 at 0.2 + 0.07 = 0.27 s, index
    // 5 is call 2 at 0.2 + 0.1 = 0.3 s, and index 20 is the end.
    const double nominal = i == 20 ? 1.0 : 0.1 * static_cast<double>(i / 2) + (i % 2 == 0 ? 0.07 : 0.1);
    EXPECT_GE(slow[i].at, nominal - 1e-4);
    EXPECT_LT(slow[i].at, nominal + 1.0 / 30.0);
    EXPECT_GE(fast[i].at, nominal - 1e-4);
    EXPECT_LT(fast[i].at, nominal + 1.0 / 144.0);
  }
}

TEST_F(SequenceTest, DelayAndLoopsReplayTheTimelineFromItsStartValues) {
  Sequence s = tweens.NewSequence();
  s.Then(tweens.MoveAxisTo(cube, engine::Axis::Z, 4.0f, 0.5f).Eased(Ease::Linear)).ThenCall(Mark("lap"));
  s.Delayed(0.3f).Looped(2).RunOn(TweenClock::Real).WhenDone(Mark("done"));
  Clock().SetTimeScale(0.0f);  // real time: plays while the game is frozen
  RunSeconds(0.25);
  EXPECT_EQ(cube.GetTransform().Position().z, 0.0f);
  RunSeconds(0.3);  // 0.55 s: 0.25 s into the first lap
  EXPECT_NEAR(cube.GetTransform().Position().z, 2.0f, 0.1f);
  RunSeconds(0.5);  // 1.05 s: 0.25 s into the second lap, which starts again from 0
  EXPECT_NEAR(cube.GetTransform().Position().z, 2.0f, 0.1f);
  RunUntilDone(s);
  EXPECT_EQ(Names(), (std::vector<std::string>{"lap", "lap", "done"}));
  // The delay counts once, not once per lap: 0.3 + 2 * 0.5 = 1.3 s.
  EXPECT_NEAR(events.back().at, 1.3, 1.0 / 60.0);
}

TEST_F(SequenceTest, KillWithCompletionPlaysTheRestInOrderAndKillWithoutStopsIt) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete);
    // Both passes use the same cube and record, so these have to go back to their start values
    // first.
    events.clear();
    cube.GetTransform().SetPosition(glm::vec3(0.0f));
    cube.GetTransform().SetLocalScale(glm::vec3(1.0f));
    float opacity = 0.0f;
    Sequence s = Build(opacity);
    RunSeconds(0.1);
    // At 0.1 s only the call at 0.05 s has fired. Completing must fire the rest at once in
    // timeline order, and the 60 frames that follow would reveal a callback firing twice.
    s.Kill(complete);
    RunFrames(60);
    EXPECT_FALSE(s.IsActive());
    if (complete) {
      EXPECT_EQ(Names(), (std::vector<std::string>{"call 0.05", "fade done", "scale done", "move done", "call 0.5",
                                                   "back done", "sequence done"}));
      EXPECT_EQ(cube.GetTransform().Position().x, -1.0f);
    } else {
      EXPECT_EQ(Names(), (std::vector<std::string>{"call 0.05"}));
      EXPECT_LT(cube.GetTransform().Position().x, 3.0f);
    }
    // The entries have to be gone as well, not just the sequence that held them.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(SequenceTest, EntriesArePlayedByTheSequenceOnlyAndCannotBeAddedTwice) {
  engine::LogCapture capture;
  Tween move = tweens.MoveTo(cube, glm::vec3(1.0f), 0.2f);
  // Then hands `move` over to the sequence, which is why `other` cannot take it and a direct Kill
  // has no effect.
  Sequence s = tweens.NewSequence().Then(move);
  Sequence other = tweens.NewSequence().Then(move);  // already taken: refused
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Sequence::Then"));
  move.Kill();  // refused: the sequence plays it
  EXPECT_TRUE(move.IsActive());
  RunSeconds(0.1);
  Tween late = tweens.MoveTo(cube, glm::vec3(2.0f), 0.2f);
  s.Then(late);  // refused: already playing (the late tween would play on its own)
  // Left alive, `late` would pull the cube towards 2 and spoil the final position check.
  late.Kill();
  RunUntilDone(s);
  EXPECT_EQ(cube.GetTransform().Position(), glm::vec3(1.0f));
  EXPECT_FALSE(move.IsActive());
  other.Kill();
}

TEST_F(SequenceTest, DiesWithItsBoundTargetAndSkipsEntriesWhoseTargetIsGone) {
  engine::SceneObject& label = Scene().CreateObject("label");
  Sequence s = tweens.NewSequence();
  s.Then(tweens.ScaleTo(label, 3.0f, 0.2f).WhenDone(Mark("label scaled")))
      .Then(tweens.ScaleTo(cube, 2.0f, 0.2f).WhenDone(Mark("cube scaled")));
  s.WhenDone(Mark("done"));
  // The sequence is not bound to the label, so it loses only that entry and its callback and still
  // plays the cube's entry.
  Scene().Destroy(label);
  RunUntilDone(s);
  EXPECT_EQ(Names(), (std::vector<std::string>{"cube scaled", "done"}));

  Sequence bound = tweens.NewSequence().Then(tweens.ScaleTo(cube, 1.0f, 0.5f)).ThenCall(Mark("never"));
  // Binding ties the whole sequence to the cube, so its destruction ends everything, including the
  // call that is still waiting.
  bound.BindTo(cube);
  RunFrames(3);
  Scene().Destroy(cube);
  RunFrames(60);
  EXPECT_FALSE(bound.IsActive());
  // The last name is still the one from the first sequence, so neither "never" nor anything else
  // was added.
  EXPECT_EQ(Names().back(), "done");
}

}  // namespace
