// The saving process that scripts/crash-sweep kills: on a data folder it loads the record,
// says what it found, and saves the next record, ending itself with SIGKILL just before
// write step KILL_AT of that save (as a crash or a power cut would). Each save it finishes
// is confirmed on the standard output only after the store returned, so the sweep knows
// what was promised saved.
//
//   crash_saver FOLDER steps         the number of write steps of one save
//   crash_saver FOLDER save KILL_AT  "loaded <coin> <outcome>", then "saved <coin+1>" unless killed
//   crash_saver FOLDER loop          "loaded ...", then saves and confirms one record after
//                                    another until it is killed from outside
#include "engine/core/log.hpp"
#include "framework/local_data.hpp"
#include "framework/local_data_state.hpp"
#include "framework/save_file.hpp"
#include "fuzz/fuzz_record.hpp"
#include "fuzz/scratch_engine.hpp"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Big enough that the record goes out in several writes, and tied to the coin so a torn
// record cannot pass for a whole one.
std::string PayloadFor(std::int64_t coin) {
  return std::string(2 * Quilnar::SaveFile::WRITE_CHUNK_BYTES + 100, static_cast<char>('a' + coin % 26));
}

const char* OutcomeName(Quilnar::LoadOutcome outcome) {
  switch (outcome) {
    case Quilnar::LoadOutcome::Loaded: return "loaded";
    case Quilnar::LoadOutcome::Missing: return "missing";
    case Quilnar::LoadOutcome::Refused: return "refused";
  }
  return "?";
}

int Run(const std::filesystem::path& folder, const std::string& mode, long killAt) {
  engine::Log::SetConsole(false);
  engine::Engine game(fuzz::DefinitionOn(folder));
  fuzz::FuzzRecord record;
  const Quilnar::LoadOutcome outcome = Quilnar::LocalData::Load(record);
  const bool whole = outcome != Quilnar::LoadOutcome::Loaded || record.name == PayloadFor(record.coin);
  std::cout << "loaded " << record.coin << " " << (whole ? OutcomeName(outcome) : "torn") << std::endl;

  long seen = 0;
  Quilnar::LocalDataState::Current().SetWriteHook([&](Quilnar::WriteStep, const std::filesystem::path&) {
    if (mode == "save" && seen == killAt) std::raise(SIGKILL);
    ++seen;
  });
  do {
    record.coin += 1;
    record.name = PayloadFor(record.coin);
    const Quilnar::SaveResult saved = Quilnar::LocalData::Save(record, false);
    if (!saved) {
      std::cout << "failed " << saved.error << std::endl;
      return 1;
    }
    if (mode == "steps")
      std::cout << "steps " << seen << std::endl;
    else
      std::cout << "saved " << record.coin << std::endl;
  } while (mode == "loop");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[2] : "";
  if (argc < 3 || (mode != "steps" && mode != "save" && mode != "loop") || (mode == "save" && argc < 4)) {
    std::cerr << "usage: crash_saver FOLDER steps | crash_saver FOLDER save KILL_AT | crash_saver FOLDER loop\n";
    return 2;
  }
  try {
    return Run(argv[1], mode, mode == "save" ? std::stol(argv[3]) : -1);
  } catch (const std::exception& e) {
    std::cerr << "crash_saver: " << e.what() << "\n";
    return 1;
  }
}
