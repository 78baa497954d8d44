#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The run's one random source. Seeded once (`--seed`), so a headless run replays
/// exactly. Main thread only.
///
/// Ranges follow one rule: integers are drawn from [min, max) (max excluded; when
/// max <= min the result is min), floats from [min, max] (both ends included).
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t SeedValue() const { return seed; }

  /// Uniform integer in [minInclusive, maxExclusive).
  int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float Value();
  /// Uniform double in [0, 1): for draws that must never reach 1.
  double NextDouble();
  std::mt19937_64& Generator() { return generator; }

 private:
  std::uint64_t seed = 0;
  std::mt19937_64 generator;
};

}  // namespace engine
