/*
 * Gives each test its own temporary data folder and an engine running on it, and can replace that
 * engine while keeping the folder.
 */
#include "tests/support/engine_fixture.hpp"

#include "engine/core/log.hpp"

#include <atomic>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace test {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // Process id, counter and random number keep parallel and repeated runs apart.
  path = std::filesystem::temp_directory_path() /
         ("cubetrain-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
          std::to_string(rd()));
  std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path, ignored);
}

std::filesystem::path SourceDir() {
  if (const char* dir = std::getenv("CUBETRAIN_SOURCE_DIR"); dir && *dir) return dir;
  return std::filesystem::current_path();
}

EngineFixture::EngineFixture() {
  engine::Log::SetConsole(false);
  definition.dataFolder = folder.Path();
  definition.logToFile = false;
  definition.device.machineIdFile = folder.Path() / "no-machine-id";
  engine = std::make_unique<engine::Engine>(definition);
}

// The engine must end before its data folder is removed.
EngineFixture::~EngineFixture() { engine.reset(); }

void EngineFixture::Restart() {
  // Ends the old engine first, so two never share the folder.
  engine.reset();
  definition.dataFolder = folder.Path();
  engine = std::make_unique<engine::Engine>(definition);
}

}  // namespace test
