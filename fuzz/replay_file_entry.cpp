#include "engine/input/replay_file.hpp"
#include "fuzz/fuzz_entries.hpp"
#include "fuzz/scratch_engine.hpp"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace fuzz {
namespace {

constexpr const char* TARGET = "replay_file";

// The reader's own checksum (FNV-1a), so that a changed input still reaches the body's
// checks instead of stopping at the checksum every time.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// A part beginning "raw:" goes to disk as it is. Any other input whose last line starts
// "end " gets that line's checksum (its third word) made right for what comes before it.
std::string OnDisk(std::string_view bytes) {
  constexpr std::string_view RAW = "raw:";
  if (bytes.starts_with(RAW)) return std::string(bytes.substr(RAW.size()));
  if (bytes.size() < 2 || bytes.back() != '\n') return std::string(bytes);
  const std::size_t lastStart = bytes.rfind('\n', bytes.size() - 2);
  if (lastStart == std::string_view::npos) return std::string(bytes);
  const std::string_view body = bytes.substr(0, lastStart + 1);
  std::string_view last = bytes.substr(lastStart + 1);
  if (!last.starts_with("end ")) return std::string(bytes);
  last.remove_prefix(4);
  const std::string_view count = last.substr(0, last.find_first_of(" \n"));
  char sum[32];
  std::snprintf(sum, sizeof sum, " %016" PRIx64 "\n", Checksum(body));
  return std::string(body) + "end " + std::string(count) + sum;
}

// The build named on the input's second line, so the kept inputs stay readable when the
// version moves on; the build check itself is a plain comparison.
std::string BuildOf(std::string_view bytes) {
  constexpr std::string_view TAG = "\nbuild ";
  const std::size_t at = bytes.find(TAG);
  if (at == std::string_view::npos) return "none";
  const std::string_view rest = bytes.substr(at + TAG.size());
  return std::string(rest.substr(0, rest.find('\n')));
}

std::string WrittenBack(const engine::ReplayFile& replay, const std::filesystem::path& file) {
  replay.Write(file);
  return ScratchEngine::ReadFile(file);
}

// An emptied folder of this process, the same for every input, removed with the object.
struct ScratchFolder {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("cubetrain-fuzz-replay-" + std::to_string(::getpid()));
  ScratchFolder() { Empty(); }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  void Empty() const {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
};

}  // namespace

// The input is a replay file (see OnDisk). Promises: a bad file is refused with ReplayError
// naming the file, never another fault; one that is read writes back to a file that reads
// the same; and its kept files are restored under the data folder, never outside it, or
// refused with ReplayError.
void ReplayFileInput(std::string_view bytes) {
  static const ScratchFolder scratch;
  scratch.Empty();
  const std::filesystem::path file = scratch.root / "in.replay";
  const std::filesystem::path back = scratch.root / "back.replay";
  ScratchEngine::WriteFile(file, OnDisk(bytes));
  const std::string build = BuildOf(bytes);
  engine::ReplayFile replay;
  try {
    replay = engine::ReplayFile::Read(file, build);
  } catch (const engine::ReplayError& e) {
    Expect(std::string_view(e.what()).find(file.string()) != std::string_view::npos, TARGET,
           std::string("the refusal does not name the file: ") + e.what());
    return;
  }
  const std::string text = WrittenBack(replay, back);
  const std::string again = WrittenBack(engine::ReplayFile::Read(back, build), back);
  Expect(again == text, TARGET, "a replay written back reads differently: " + text + " became " + again);

  const std::filesystem::path data = scratch.root / "data";
  std::filesystem::create_directories(data);
  try {
    engine::ReplayFile::RestoreFolder(replay.files, data);
    if (!replay.files.empty())
      Expect(ScratchEngine::ReadFile(data / replay.files.back().path) == replay.files.back().bytes, TARGET,
             "the last kept file was not restored as it was: " + replay.files.back().path);
  } catch (const engine::ReplayError&) {
  }
  for (const auto& entry : std::filesystem::directory_iterator(scratch.root))
    Expect(entry.path() == file || entry.path() == back || entry.path() == data, TARGET,
           "restoring the kept files wrote " + entry.path().string() + " outside the data folder");
}

}  // namespace fuzz
