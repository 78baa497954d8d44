/*
 * Gives each saved record a rising number and this device's tag, and later tells whether a
 * deciphered record still matches them. The numbers live in one table per running engine, which
 * State fills from the enciphered sequence file on first use and every static method then shares.
 * A save takes its text from GetFinalString, writes the record, then calls IncAndSaveSequence; a
 * load builds a DataChecker from the deciphered text and asks its check methods. Keeping that save
 * order means an interrupted save leaves the record one ahead of the table, never behind it.
 */
#include "framework/data_checker.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/bao_mat.hpp"
#include "framework/local_data_state.hpp"
#include "framework/save_file.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace Quilnar {
namespace {

using Sequences = LocalDataState::Sequences;

// The pointer leads into the table's vector, so adding an entry invalidates it; callers that add a
// key take a new pointer from back().
std::int64_t* Find(Sequences& s, std::string_view key) {
  for (auto& [k, v] : s.seqDic)
    if (k == key) return &v;
  return nullptr;
}

std::int64_t ParseNumber(std::string_view text, std::string_view what) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end check is what refuses "12a".
  // A number too large for 64 bits is refused through the error code.
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(std::string(what) + " \"" + std::string(text) + "\" is not a whole number");
  return value;
}

// The store writes "key;number;" per key, then the zero padding of the last block.
// Anything else is damage: the pairs read before the fault are kept, the rest count as
// never saved, and the file is kept aside before it is rewritten.
void ParseSequenceText(std::string text, Sequences& s) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Empty pieces are skipped, so the closing ';' adds nothing: "A;3;B;8;" gives A, 3, B, 8.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (pieces.empty()) throw std::invalid_argument("sequence file: it lists no record");
  // Entries go straight into the table, so a throw keeps the earlier ones: "A;3;B;x;" leaves A at
  // 3 and B unknown.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
    const std::string what = "sequence file: the number of " + pieces[i];
    const std::int64_t value = ParseNumber(pieces[i + 1], what);
    if (value < 0 || value > DataChecker::MAX_SEQ)
      throw std::invalid_argument(what + ", " + pieces[i + 1] + ", is outside 0 to " +
                                  std::to_string(DataChecker::MAX_SEQ));
    if (Find(s, pieces[i])) throw std::invalid_argument("sequence file: the key " + pieces[i] + " is listed twice");
    s.seqDic.emplace_back(pieces[i], value);
  }
  if (pieces.size() % 2 != 0)
    throw std::invalid_argument("sequence file: " + std::to_string(pieces.back().size()) +
                                " characters after the last whole entry");
}

void LoadSequence(LocalDataState& state, Sequences& s) {
  try {
    const auto bytes = SaveFile::Read(s.sequenceFilePath);
    if (!bytes) return;
    ParseSequenceText(state.Cipher().GiaiMa(*bytes), s);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "LoadSequence " + s.sequenceFilePath.string());
    // The mark makes WriteSequenceFile keep a copy of the unreadable file before overwriting it.
    state.MarkRefused(s.sequenceFilePath);
  }
}

Sequences& State() {
  LocalDataState& state = LocalDataState::Current();
  Sequences& s = state.SequenceState();
  if (!s.ready) {
    // Set before loading, so a file that fails to load is not read again on each call.
    s.ready = true;
    s.myDuid = DataChecker::DuidFromDeviceId(state.GetEngine().GetDevice().DeviceId());
    s.sequenceFilePath = state.GetEngine().DataFolder() / "sequence";
    LoadSequence(state, s);
  }
  return s;
}

std::string Padded(std::int64_t seq) {
  std::string digits = std::to_string(seq);
  if (digits.size() < DataChecker::SEQ_LENGTH) digits.insert(0, DataChecker::SEQ_LENGTH - digits.size(), '0');
  return digits;
}

void WriteSequenceFile(Sequences& s) {
  try {
    std::string text;
    // A key must be non-empty and hold no ';', or the text would split into different pairs when
    // read back.
    for (const auto& [key, seq] : s.seqDic) text += key + ";" + std::to_string(seq) + ";";
    LocalDataState& state = LocalDataState::Current();
    const std::string bytes = state.Cipher().MaHoa(text);
    // The copy comes before the mark is cleared and the file replaced; if copying throws, the old
    // file and its mark both stay.
    if (state.IsRefused(s.sequenceFilePath)) {
      SaveFile::KeepRefusedCopy(s.sequenceFilePath);
      state.ClearRefused(s.sequenceFilePath);
    }
    SaveFile::Write(s.sequenceFilePath, bytes, state.GetWriteHook());
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "IncAndSaveSequence");
  }
}

}  // namespace

DataChecker::DataChecker(std::string recordKey, std::string text) : key(std::move(recordKey)), finalString(std::move(text)) {
  // The zero padding is no part of the text: a header cut short must not pass for one filled with NULs.
  while (!finalString.empty() && finalString.back() == '\0') finalString.pop_back();
  if (finalString.size() < SEQ_LENGTH + DUID_LENGTH)
    throw std::invalid_argument("record " + key + ": the deciphered text is " + std::to_string(finalString.size()) +
                                " characters, shorter than the 25 of its header");
  const std::string_view head(finalString.data(), SEQ_LENGTH);
  // Checked ahead of ParseNumber, which would accept a leading minus sign. Fifteen digits always
  // fit 64 bits.
  if (!std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw std::invalid_argument("record " + key + ": the deciphered text does not begin with 15 digits");
  seq = ParseNumber(head, "record " + key + ": the sequence number");
  duid = finalString.substr(SEQ_LENGTH, DUID_LENGTH);
  json = finalString.substr(SEQ_LENGTH + DUID_LENGTH);
}

// With 5 in the table, records numbered 5 and 6 pass, while 4 (an older copy) and 7 are refused.
bool DataChecker::SequenceNotOk() const {
  const std::int64_t expected = ExpectedSeq(key);
  if (seq == expected || SequenceOneAhead()) return false;
  engine::Log::Error("Save file is corrupted: Sequence correct=" + std::to_string(expected) +
                     ", current=" + std::to_string(seq));
  return true;
}

// The MAX_SEQ limit matters because ParseSequenceText refuses a larger number when the sequence
// file is next read.
bool DataChecker::SequenceOneAhead() const { return seq <= MAX_SEQ && seq == ExpectedSeq(key) + 1; }

bool DataChecker::DUIDNotOk() const {
  if (duid == MyDUID()) return false;
  engine::Log::Error("Save file is corrupted: DUID correct=" + MyDUID() + ", current=" + duid);
  return true;
}

std::string DataChecker::GetFinalString(const std::string& key, std::string_view json) {
  Sequences& s = State();
  std::int64_t* current = Find(s, key);
  if (!current) {
    s.seqDic.emplace_back(key, 0);
    current = &s.seqDic.back().second;
  }
  if (*current >= MAX_SEQ)
    throw std::range_error("record " + key + ": its sequence number has reached " + std::to_string(MAX_SEQ) +
                           ", the last one its files can hold; the record is not saved");
  // The table keeps the old number until IncAndSaveSequence, so a failed record write uses up no
  // number. A new key's first record carries 000000000000001.
  return Padded(*current + 1) + s.myDuid + std::string(json);
}

std::int64_t DataChecker::IncAndSaveSequence(const std::string& key) {
  Sequences& s = State();
  std::int64_t* current = Find(s, key);
  if (!current) {  // only when called without GetFinalString first
    s.seqDic.emplace_back(key, 0);
    current = &s.seqDic.back().second;
  }
  const std::int64_t value = ++*current;
  WriteSequenceFile(s);
  return value;
}

// Stores the number as given, without comparing or range-checking it, so the caller must pass one
// that is not lower and not above MAX_SEQ.
void DataChecker::RaiseSequence(const std::string& key, std::int64_t seq) {
  Sequences& s = State();
  if (std::int64_t* current = Find(s, key))
    *current = seq;
  else
    s.seqDic.emplace_back(key, seq);
  WriteSequenceFile(s);
}

std::int64_t DataChecker::ExpectedSeq(const std::string& key) {
  std::int64_t* current = Find(State(), key);
  // Zero for an unknown key lets a first record, numbered 1, pass as one ahead when its sequence
  // entry was never written.
  return current ? *current : 0;
}

const std::string& DataChecker::MyDUID() { return State().myDuid; }

const std::filesystem::path& DataChecker::SequenceFilePath() { return State().sequenceFilePath; }

const std::vector<std::pair<std::string, std::int64_t>>& DataChecker::SeqDic() { return State().seqDic; }

// "ab12" becomes "ab12xxxxxx" and "n/a" becomes "unsupporte". Changing this mapping would make
// DUIDNotOk refuse records already saved on the same device.
std::string DataChecker::DuidFromDeviceId(std::string deviceId) {
  if (deviceId == "n/a") deviceId = "unsupported";
  if (deviceId.size() < DUID_LENGTH) deviceId.append(DUID_LENGTH - deviceId.size(), 'x');
  return deviceId.substr(0, DUID_LENGTH);
}

}  // namespace Quilnar

