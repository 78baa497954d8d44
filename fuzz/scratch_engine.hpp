#pragma once

#include "engine/core/engine.hpp"

#include <filesystem>
#include <memory>
#include <string_view>

namespace fuzz {

/// A quiet headless engine's definition on `folder`, with the repository's shipped assets.
engine::EngineDefinition DefinitionOn(const std::filesystem::path& folder);

/// A headless engine on an emptied data folder of this process (the same folder for every
/// input, so a run leaves one folder behind at most, removed with the object), quiet
/// logs, and the repository's shipped assets.
class ScratchEngine {
 public:
  ScratchEngine();
  ~ScratchEngine();
  ScratchEngine(const ScratchEngine&) = delete;
  ScratchEngine& operator=(const ScratchEngine&) = delete;

  engine::Engine& Engine() { return *engine; }
  const std::filesystem::path& Folder() const { return folder; }
  /// Ends the engine and starts a new one on the same folder (a restart of the game).
  void Restart();
  /// Writes `bytes` to `file` (its folder made when missing).
  static void WriteFile(const std::filesystem::path& file, std::string_view bytes);
  /// The file's bytes ("" when it cannot be read).
  static std::string ReadFile(const std::filesystem::path& file);

 private:
  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace fuzz
