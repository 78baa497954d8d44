#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

/// Times each measured step, so that a benchmark reports the median and the 99th
/// percentile of its steps (a mean hides the slow ones). The room for the times is
/// taken up front, so recording never allocates inside a measured loop; steps past
/// that room are run but not recorded.
class StepTimes {
 public:
  explicit StepTimes(std::size_t room = std::size_t{1} << 21) { times.reserve(room); }

  /// Runs `step` and records how long it took.
  template <class F>
  void Time(F&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    if (times.size() < times.capacity())
      times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }

  /// Writes "median_us" and "p99_us" to the state's counters (call after the loop).
  void Report(benchmark::State& state) {
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    const auto at = [this](double q) {
      return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
  }

 private:
  std::vector<double> times;
};

}  // namespace bench
