#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// One program run: its arguments (the first is the program) and where its output goes.
struct ChildRun {
  std::vector<std::string> arguments;
  std::filesystem::path output;  ///< standard output and errors are written here
};

/// Runs every child, at most `jobs` at once, and waits for all. Each is its own process, so
/// each has its own engine. Returns the exit code per child (128 + signal when one was
/// killed, 127 when it could not start), in the order given.
std::vector<int> RunChildren(const std::vector<ChildRun>& children, int jobs);

}  // namespace app
