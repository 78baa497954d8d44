#pragma once

#include <chrono>
#include <thread>

namespace test {

/// Spins until `done()` holds, for at most `limit` of wall time (work on other threads
/// has no simulated clock); answers whether it held.
template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace test
