/*
 * Queues callbacks against a clock that advances only in `Frame`, which moves the due ones from
 * `pending` to `running` and calls them.
 */
#include "sdk/sdk_scheduler.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

#include <algorithm>
#include <iterator>

namespace sdk {

SdkScheduler& SdkScheduler::Of(engine::Engine& engine) {
  return engine.FindOrAddSubsystem<SdkScheduler>();
}

SdkScheduler& SdkScheduler::Of() { return Of(engine::Engine::Current()); }

void SdkScheduler::After(double realSeconds, std::function<void()> answer) {
  // Negative and NaN delays fail the comparison and become 0, making the answer due in the next
  // `Frame`.
  const double wait = realSeconds > 0.0 ? realSeconds : 0.0;
  pending.push_back({now + wait, nextOrder++, std::move(answer)});
}

void SdkScheduler::Frame(float /*gameSeconds*/, float realSeconds) {
  now += realSeconds;
  // Take out what is due first, so that answers asking for more answers never run
  // those in the same pass.
  const auto due = [this](const Pending& p) { return p.due <= now + 1e-9; };
  // Waiting entries go to the front and due ones to the tail, which is cut off. The 1e-9 slack
  // absorbs rounding in the summed frame times.
  const auto split = std::stable_partition(pending.begin(), pending.end(), [&](const Pending& p) { return !due(p); });
  running.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
  pending.erase(split, pending.end());
  std::sort(running.begin(), running.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& p : running) {
    try {
      p.answer();
    } catch (const std::exception& e) {
      engine::Log::Exception(e, "platform package answer");
    }
  }
  running.clear();
}

}  // namespace sdk
