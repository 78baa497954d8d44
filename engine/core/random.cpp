#include "engine/core/random.hpp"

namespace engine {

void Random::Seed(std::uint64_t value) {
  seed = value;
  generator.seed(value);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return Draw(minInclusive, static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive));
}

int Random::Between(int min, int max) {
  if (max <= min) return min;
  return Draw(min, static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1);
}

int Random::Draw(std::int64_t min, std::uint64_t span) {
  // Rejection keeps every value equally likely (no modulo bias) and the same on every platform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = generator();
  } while (draw >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  return static_cast<float>(generator() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

double Random::NextDouble() { return static_cast<double>(generator() >> 11) * 0x1.0p-53; }

}  // namespace engine
