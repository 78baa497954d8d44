/*
 * Collects work under a lock and runs it in batches with the lock released, so an item may itself
 * call Post without deadlocking.
 */
#include "engine/core/main_thread_queue.hpp"

#include "engine/core/log.hpp"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex);
  pending.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
  {
    std::lock_guard lock(mutex);
    if (pending.empty()) return;
    // `running` was cleared after the last batch, so `pending` becomes empty and reuses its
    // capacity.
    running.swap(pending);
  }
  for (auto& work : running) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Exception(e, "main-thread work");
    } catch (...) {
      Log::Write(LogLevel::Exception, "main-thread work: unknown exception");
    }
  }
  running.clear();
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex);
  return pending.empty();
}

}  // namespace engine
