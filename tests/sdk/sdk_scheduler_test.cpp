/*
 * Queues delayed answers on the engine's own scheduler and steps frames by hand to see which have
 * run. The answers are lambdas that write to local variables by reference, so each test runs its
 * frames until everything it queued has been called.
 */
#include "sdk/sdk_scheduler.hpp"

#include "engine/core/log.hpp"
#include "tests/support/engine_fixture.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class SdkSchedulerTest : public test::EngineFixture {};

TEST_F(SdkSchedulerTest, AnswersComeOnRealTimeInOrderAndNeverInsideTheCall) {
  sdk::SdkScheduler& scheduler = sdk::SdkScheduler::Of(Engine());
  Clock().SetTimeScale(0.0f);  // a frozen game still gets its answers
  std::vector<std::string> answered;
  scheduler.After(0.5, [&] { answered.push_back("late"); });
  scheduler.After(0.0, [&] { answered.push_back("first"); });
  scheduler.After(0.0, [&] { answered.push_back("second"); });
  EXPECT_TRUE(answered.empty());

  RunFrames(1);
  // Answers due at the same time keep the order of their calls, although "late" was queued before
  // both.
  EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
  RunFrames(28);  // 29 frames of 1/60 s: not yet half a second
  EXPECT_EQ(answered.size(), 2u);
  RunFrames(1);
  EXPECT_EQ(answered, (std::vector<std::string>{"first", "second", "late"}));
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SdkSchedulerTest, AnAnswerThatAsksForMoreWaitsAFrameAndAThrowingOneStopsNoOther) {
  sdk::SdkScheduler& scheduler = sdk::SdkScheduler::Of(Engine());
  engine::LogCapture log;
  int chained = 0;
  bool after = false;
  scheduler.After(0.0, [&] {
    // Queued while the scheduler is running its answers. If it ran in that same frame, an answer
    // that always asks again would keep the frame from ending.
    scheduler.After(0.0, [&] { ++chained; });
    throw std::runtime_error("broken answer");
  });
  scheduler.After(0.0, [&] { after = true; });
  RunFrames(1);
  EXPECT_TRUE(after);
  EXPECT_EQ(chained, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "broken answer"));
  RunFrames(1);
  EXPECT_EQ(chained, 1);
}

}  // namespace
