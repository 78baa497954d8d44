#include "fuzz/fuzz_entries.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace fuzz {
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzz

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class FuzzCorpusTest : public ::testing::TestWithParam<fuzz::Target> {};

// Every kept input of a target (seeds, and each input a fuzz run found a fault with) goes
// through the same entry point as under libFuzzer, so a mended fault stays mended.
TEST_P(FuzzCorpusTest, EveryKeptInputKeepsThePromises) {
  const fuzz::Target target = GetParam();
  const auto folder = test::SourceDir() / "fuzz" / "corpus" / target.name;
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "no seed input for " << target.name;
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.string());
    EXPECT_NO_THROW(target.run(ReadAll(input)));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
