/*
 * Runs an engine on a temporary folder named after the process id and moves raw bytes in and out
 * of files. Construction empties the folder before the engine starts on it; destruction ends the
 * engine before deleting it. Restart keeps the folder's contents, so what one engine saved is
 * there for the next to load.
 */
#include "fuzz/scratch_engine.hpp"

#include "engine/core/log.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fuzz {
namespace {

std::filesystem::path AssetFolder() {
  // A variable set to an empty string counts as unset, and the path compiled in serves.
  if (const char* dir = std::getenv("CUBETRAIN_SOURCE_DIR"); dir && *dir) return std::filesystem::path(dir) / "data";
  return std::filesystem::path(CUBETRAIN_SOURCE_DIR) / "data";
}

}  // namespace

engine::EngineDefinition DefinitionOn(const std::filesystem::path& folder) {
  engine::EngineDefinition def;
  def.dataFolder = folder;
  def.assetFolder = AssetFolder();
  def.logToFile = false;
  def.device.machineIdFile = folder / "no-machine-id";
  return def;
}

ScratchEngine::ScratchEngine()
    : folder(std::filesystem::temp_directory_path() / ("cubetrain-fuzz-" + std::to_string(::getpid()))) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::Log::SetConsole(false);
  engine = std::make_unique<engine::Engine>(DefinitionOn(folder));
}

ScratchEngine::~ScratchEngine() {
  engine.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void ScratchEngine::Restart() {
  // Without this reset the new engine would be built while the old one still lived on the folder.
  engine.reset();
  engine = std::make_unique<engine::Engine>(DefinitionOn(folder));
}

void ScratchEngine::WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchEngine::ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace fuzz
