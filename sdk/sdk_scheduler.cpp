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
  // Done in place (a stable partition would take a temporary buffer every frame).
  std::size_t kept = 0;
  for (Pending& p : pending) {
    if (p.due <= now + 1e-9)
      running.push_back(std::move(p));
    else if (&pending[kept++] != &p)
      pending[kept - 1] = std::move(p);
  }
  pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(kept), pending.end());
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
