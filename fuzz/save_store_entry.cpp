#include "framework/bao_mat.hpp"
#include "framework/json_wrapper.hpp"
#include "framework/local_data.hpp"
#include "framework/local_data_state.hpp"
#include "fuzz/fuzz_entries.hpp"
#include "fuzz/fuzz_record.hpp"
#include "fuzz/scratch_engine.hpp"

#include <string>

namespace fuzz {
namespace {

constexpr const char* TARGET = "save_store";

// A part beginning "raw:" goes to disk as it is (the decipher's own checks); any other part
// is enciphered first, so the input reaches the header check and the JSON reader.
std::string OnDisk(std::string_view part) {
  constexpr std::string_view RAW = "raw:";
  if (part.starts_with(RAW)) return std::string(part.substr(RAW.size()));
  if (part.empty()) return {};
  return Quilnar::LocalDataState::Current().Cipher().MaHoa(part);
}

}  // namespace

// The input is a record file's deciphered text, then "\n--next--\n" and the sequence file's
// (e.g. "000000000000001xxxxxxxxxx{\"coin\":5}" and "<key>000000000000001"). Promises:
// a load never throws, a refused file is kept aside when the record is next saved (nothing
// saved is lost), and a loaded record saves and loads back the same.
void SaveStoreInput(std::string_view bytes) {
  static ScratchEngine scratch;
  std::filesystem::remove_all(scratch.Folder());
  scratch.Restart();
  const auto [record, sequence] = SplitTwo(bytes);
  const auto recordFile = Quilnar::LocalData::GetPath(Quilnar::LocalData::GetKey<FuzzRecord>());
  const std::string recordBytes = OnDisk(record);
  if (!record.empty()) ScratchEngine::WriteFile(recordFile, recordBytes);
  if (!sequence.empty()) ScratchEngine::WriteFile(scratch.Folder() / "sequence", OnDisk(sequence));

  FuzzRecord loaded;
  const Quilnar::LoadOutcome outcome = Quilnar::LocalData::Load(loaded);
  const Quilnar::SaveResult result = Quilnar::LocalData::Save(loaded, false);
  Expect(static_cast<bool>(result), TARGET, "the record could not be saved after its load: " + result.error);
  if (outcome == Quilnar::LoadOutcome::Refused && !recordBytes.empty()) {
    auto kept = recordFile;
    kept += ".refused";
    Expect(ScratchEngine::ReadFile(kept) == recordBytes, TARGET,
           "a refused record file was not kept aside as it was before the next save replaced it");
  }

  scratch.Restart();
  FuzzRecord again;
  Expect(Quilnar::LocalData::Load(again) == Quilnar::LoadOutcome::Loaded, TARGET,
         "a record just saved was not loaded after a restart");
  const std::string saved = Quilnar::JsonWrapper::ToJson(loaded);
  const std::string back = Quilnar::JsonWrapper::ToJson(again);
  Expect(back == saved, TARGET, "a record saved and loaded back changed: " + saved + " became " + back);
}

}  // namespace fuzz
