#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// A seedable random stream. The engine keeps two: the game's (seeded by `--seed`; every
/// draw that changes play comes from it, so a seeded run replays) and a cosmetic one
/// (shakes, particle spread), so an animation change never shifts the game's draws.
/// Main thread only.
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
  /// Uniform integer in [min, max], both ends included (the game's ranges written
  /// [a, b]); when max < min the result is min.
  int Between(int min, int max);
  /// Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float Value();
  /// Uniform double in [0, 1): for draws that must never reach 1.
  double NextDouble();
  std::mt19937_64& Generator() { return generator; }

 private:
  int Draw(std::int64_t min, std::uint64_t span);
  std::uint64_t seed = 0;
  std::mt19937_64 generator;
};

}  // namespace engine
