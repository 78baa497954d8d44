// One libFuzzer program per target (FUZZ_TARGET names it); the entry points are the ones the
// corpus test runs, so every input found here can be kept in fuzz/corpus/<target>/.
#include "fuzz/fuzz_entries.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void (*Entry())(std::string_view) {
  static void (*const run)(std::string_view) = [] {
    for (const fuzz::Target& t : fuzz::Targets())
      if (std::string_view(t.name) == FUZZ_TARGET) return t.run;
    std::fprintf(stderr, "no fuzz target named %s\n", FUZZ_TARGET);
    std::abort();
  }();
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Entry()(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const fuzz::BrokenPromise& e) {
    std::fprintf(stderr, "broken promise: %s\n", e.what());
    std::abort();
  }
  return 0;
}
