/*
 * Pins down what a callback list does when its listeners change it, throw, or destroy it in the
 * middle of a call. The listeners note their calls in local variables, which the tests compare
 * after each Invoke.
 */
#include "engine/core/callback_list.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::CallbackList;
using engine::Subscription;

TEST(CallbackListTest, ListenersRunInOrderAndChangesDuringACallTakeEffectAsPromised) {
  CallbackList<int> list("test list");
  std::vector<std::string> heard;
  CallbackList<int>::Id second = 0;
  std::optional<Subscription> added;
  // Captures second by reference, as that id exists only once the next Add has returned.
  list.Add([&](int n) {
    heard.push_back("first " + std::to_string(n));
    list.Remove(second);  // removed before its turn: not called
    // Subscribes once only; otherwise each Invoke would add another listener.
    if (!added) added = list.Subscribe([&](int m) { heard.push_back("added " + std::to_string(m)); });
  });
  second = list.Add([&](int) { heard.push_back("second"); });
  list.Add([&](int) {
    heard.push_back("third");
    throw std::runtime_error("broken listener");
  });
  list.Add([&](int) { heard.push_back("fourth"); });
  EXPECT_EQ(list.Add(nullptr), 0u);

  engine::LogCapture log;
  list.Invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "third", "fourth"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "a listener of test list: broken listener"));
  // First, third, fourth and the added one; a null listener gets id 0 and is not kept.
  EXPECT_EQ(list.Count(), 4u);

  heard.clear();
  list.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "third", "fourth", "added 2"}));
}

TEST(CallbackListTest, ASubscriptionRemovesItsListenerWhenDroppedAndMayOutliveItsList) {
  int calls = 0;
  auto list = std::make_unique<CallbackList<>>("test list");
  {
    Subscription kept = list->Subscribe([&] { ++calls; });
    // The move hands the one listener over, so it is still called once, and it goes when the scope
    // ends.
    Subscription moved = std::move(kept);
    list->Invoke();
    EXPECT_EQ(calls, 1);
  }
  list->Invoke();
  EXPECT_EQ(calls, 1) << "a dropped subscription still listened";
  EXPECT_EQ(list->Count(), 0u);

  Subscription late = list->Subscribe([&] { ++calls; });
  Subscription self;
  self = list->Subscribe([&] { self.Cancel(); });  // cancels itself while it is called
  list->Invoke();
  list->Invoke();
  // One call from before, plus two from late.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(list->Count(), 1u);
  list.reset();
  late.Cancel();  // the list is gone: nothing to do
}

TEST(CallbackListTest, AListenerMayDestroyTheListItIsCalledFrom) {
  auto list = std::make_unique<CallbackList<>>();
  int after = 0;
  // Destroys the list while Invoke is running, so the call must not depend on the list's own
  // storage afterwards.
  list->Add([&] { list.reset(); });
  list->Add([&] { ++after; });
  list->Invoke();
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(after, 1) << "the listeners of the call in progress all run";
}

}  // namespace
