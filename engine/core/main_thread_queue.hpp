#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work handed to the main thread by other threads (a web answer, a request to the
/// developer server). `Post` is safe from any thread; the engine runs what was posted
/// at the start of each frame, in posting order.
class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  /// Runs everything posted so far (main thread). Work posted while it runs waits for
  /// the next call. An exception from one item is logged; the rest still run.
  void RunPending();
  bool Empty() const;

 private:
  mutable std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::vector<std::function<void()>> running;
};

}  // namespace engine
