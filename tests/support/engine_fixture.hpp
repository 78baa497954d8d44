#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/headless_driver.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace test {

/// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

/// The repository's root (where data/ lives), for tests that read shipped assets.
std::filesystem::path SourceDir();

/// A headless engine on a fresh data folder, quiet console. Each test gets its own.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  engine::Engine& Engine() { return *engine; }
  engine::Scene& Scene() { return engine->GetScene(); }
  engine::Clock& Clock() { return engine->GetClock(); }
  const std::filesystem::path& DataFolder() const { return folder.Path(); }

  void RunFrames(std::uint64_t frames) { engine::HeadlessDriver(*engine).RunFrames(frames); }
  void RunSeconds(double seconds) { engine::HeadlessDriver(*engine).RunSeconds(seconds); }
  /// Ends the engine and starts a new one on the same data folder (a restart of the game).
  void Restart();

  /// Engine definition used by the fixture; tests may change it before `Restart()`.
  engine::EngineDefinition definition;

 private:
  TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace test
