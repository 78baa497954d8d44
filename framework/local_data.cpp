#include "framework/local_data.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/bao_mat.hpp"
#include "framework/data_checker.hpp"
#include "framework/local_data_state.hpp"
#include "framework/log_utils.hpp"
#include "framework/save_file.hpp"

#include <optional>

namespace Quilnar {
namespace {

// Filled by record types as the program starts, before any engine exists.
std::map<std::string, RecordType>& Registry() {
  // A function-local static is built on first call, so registration during static initialisation
  // works whatever order the source files are initialised in.
  static std::map<std::string, RecordType> types;
  return types;
}

}  // namespace

std::string LocalData::GetKey(std::string_view typeName) {
  return BaoMat::GetMD5(std::string(PREFIX) + std::string(typeName)).substr(0, KEY_LENGTH);
}

std::filesystem::path LocalData::GetPath(std::string_view key) {
  return engine::Engine::Current().DataFolder() / ("D" + std::string(key));
}

SaveResult LocalData::ReportSaveError(std::string_view typeName, const std::exception& error) {
  engine::Log::Exception(error, "Save " + std::string(typeName));
  return SaveResult::Failed(std::string(typeName) + " was not saved: " + error.what());
}

SaveResult LocalData::SaveJson(std::string_view typeName, const std::string& json, bool log) {
  LocalDataState& state = LocalDataState::Current();
  const std::string key = GetKey(typeName);
  std::string bytes;
  try {
    bytes = state.Cipher().MaHoa(DataChecker::GetFinalString(key, json));
  } catch (const std::exception& e) {
    return ReportSaveError(typeName, e);
  }
  state.Bytes()[key] = bytes;
  const std::filesystem::path path = GetPath(key);
  try {
    if (state.IsRefused(path)) {  // the mark stays until the copy is safe, so a failed move is tried again
      if (const auto kept = SaveFile::KeepRefusedCopy(path))
        engine::Log::Warning("The refused save file " + path.string() + " was kept as " + kept->string());
      state.ClearRefused(path);
    }
    SaveFile::Write(path, bytes, state.GetWriteHook());
  } catch (const std::exception& e) {
    return ReportSaveError(typeName, e);
  }
  const std::int64_t seq = DataChecker::IncAndSaveSequence(key);
  if (log)
    engine::Log::Info(LogUtils::GetTextWithColor("Saved " + std::string(typeName), LogUtils::defaultColor) +
                      " seq=" + std::to_string(seq) + "\n" + json);
  return SaveResult::Saved();
}

LocalData::ReadResult LocalData::ReadRecord(std::string_view typeName) {
  LocalDataState& state = LocalDataState::Current();
  BaoMat& cipher = state.Cipher();  // a build without cipher settings fails here, before any file is judged
  ReadResult result;
  result.key = GetKey(typeName);
  auto& cache = state.Bytes();
  // Cached bytes skip the sequence and device checks, since they passed them earlier or were made
  // by this run. `checked` stays false, so AcceptRead leaves the sequence alone.
  if (const auto cached = cache.find(result.key); cached != cache.end()) {
    const DataChecker checker(result.key, cipher.GiaiMa(cached->second));
    result.outcome = LoadOutcome::Loaded;
    result.json = checker.Json();
    return result;
  }

  const std::filesystem::path path = GetPath(result.key);
  std::optional<std::string> bytes;
  try {
    bytes = SaveFile::Read(path);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "Load " + std::string(typeName));
    state.MarkRefused(path);
    result.outcome = LoadOutcome::Refused;
    return result;
  }
  // An empty file is not marked as refused, so the next save replaces it without keeping a copy.
  if (!bytes || bytes->empty()) return result;  // Missing

  // Cached before the checks, so each refusal below must erase the entry again, or the next load
  // would accept it unchecked.
  cache[result.key] = *bytes;
  std::optional<DataChecker> checker;
  try {
    checker.emplace(result.key, cipher.GiaiMa(*bytes));
  } catch (const std::exception& e) {
    RefuseDamaged(result, e.what());
    result.outcome = LoadOutcome::Refused;
    return result;
  }
  // The device tag is judged even for a record one save ahead, so a foreign file never moves our sequence.
  if (checker->SequenceNotOk() || checker->DUIDNotOk()) {
    cache.erase(result.key);
    state.MarkRefused(path);
    result.outcome = LoadOutcome::Refused;
    return result;
  }
  result.outcome = LoadOutcome::Loaded;
  result.json = checker->Json();
  result.checked = true;
  result.seq = checker->Seq();
  result.sequenceAhead = checker->SequenceOneAhead();
  return result;
}

void LocalData::AcceptRead(const ReadResult& read) {
  if (!read.checked || !read.sequenceAhead) return;
  // The last save stopped between writing the record and writing the sequence file.
  engine::Log::Warning("Save file " + GetPath(read.key).string() + " is one save ahead of the sequence file " +
                       "(a save was interrupted); accepted, sequence brought up to " + std::to_string(read.seq));
  // Load gets here only after the JSON was parsed, so a file with unreadable content never moves
  // the sequence.
  DataChecker::RaiseSequence(read.key, read.seq);
}

// Serves both a failed decipher in ReadRecord and a failed JSON parse in Load; it needs only
// `read.key` to be set.
void LocalData::RefuseDamaged(const ReadResult& read, std::string_view why) {
  LocalDataState& state = LocalDataState::Current();
  const std::filesystem::path path = GetPath(read.key);
  engine::Log::Error("Save file is damaged: " + path.string() + ": " + std::string(why));
  state.Bytes().erase(read.key);
  state.MarkRefused(path);
}

const std::map<std::string, RecordType>& LocalData::GetAllBaseData() { return Registry(); }

bool LocalData::AddRecordType(RecordType type) {
  auto& types = Registry();
  const auto it = types.find(type.name);
  if (it == types.end()) {
    // The pair's key is copied from `type.name` before its second member takes over `type`, so the
    // name is still intact.
    types.emplace(type.name, std::move(type));
    return true;
  }
  if (it->second.type != type.type)
    engine::Log::Error("Two saved record types are named " + type.name + "; only the first is listed");
  return false;
}

}  // namespace Quilnar
