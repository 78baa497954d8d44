#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quilnar {

/// The integrity check of a saved record. A record's deciphered text is a 15-digit
/// sequence number, this device's 10-character tag and the record's JSON; the
/// sequence file keeps the last number written for every record key. A record whose
/// number or tag does not match is refused when it is first read in a run.
///
/// The sequence table, the device tag and the sequence file's path are set up on first
/// use and belong to the running engine. Main thread only.
class DataChecker {
 public:
  static constexpr std::size_t SEQ_LENGTH = 15;
  static constexpr std::size_t DUID_LENGTH = 10;
  /// The highest number the sequence file may hold for a key: the save after it must
  /// still fit the 15 digits of a record's header. A save past it is refused.
  static constexpr std::int64_t MAX_SEQ = 999'999'999'999'998;

  /// Splits a deciphered record text (its trailing zero padding is dropped first). Throws
  /// std::invalid_argument, naming the key, when the text is shorter than 25 characters
  /// or does not begin with 15 digits.
  DataChecker(std::string key, std::string finalString);

  const std::string& RecordKey() const { return key; }
  const std::string& FinalString() const { return finalString; }
  std::int64_t Seq() const { return seq; }
  const std::string& Duid() const { return duid; }
  /// The record's JSON (everything after the first 25 characters).
  const std::string& Json() const { return json; }

  /// True, with "Save file is corrupted: Sequence correct=…, current=…" in the error log,
  /// when the record's number is neither the sequence file's nor exactly one above it.
  bool SequenceNotOk() const;
  /// True when the record's number is exactly one above the sequence file's, and no more
  /// than MAX_SEQ: a save that stopped after writing the record and before writing the
  /// sequence file.
  bool SequenceOneAhead() const;
  /// True, with "Save file is corrupted: DUID correct=…, current=…" in the error log, when
  /// the record was written by another device.
  bool DUIDNotOk() const;

  /// The text to encipher for the next save of `json` under `key`: the next sequence
  /// number (15 digits), this device's tag, the JSON. Adds the key to the table with 0
  /// when missing; the stored number is not changed. Throws std::range_error, naming the
  /// key, when its number has reached MAX_SEQ (no later save fits the header).
  static std::string GetFinalString(const std::string& key, std::string_view json);
  /// Raises the key's number by 1, rewrites the sequence file (a failure is logged; the
  /// raised number stays in memory) and returns the new number.
  static std::int64_t IncAndSaveSequence(const std::string& key);
  /// Brings the key's number up to `seq` and rewrites the sequence file (a failure is logged).
  static void RaiseSequence(const std::string& key, std::int64_t seq);
  /// The number the sequence file holds for `key` (0 when it has none).
  static std::int64_t ExpectedSeq(const std::string& key);

  /// This device's tag: the platform's device identifier ("unsupported" when it has
  /// none), filled with 'x' and cut to 10 characters.
  static const std::string& MyDUID();
  static const std::filesystem::path& SequenceFilePath();
  /// The sequence table in the order keys were first saved.
  static const std::vector<std::pair<std::string, std::int64_t>>& SeqDic();

  /// The tag `MyDUID` makes of a device identifier.
  static std::string DuidFromDeviceId(std::string deviceId);

 private:
  std::string key;
  std::string finalString;
  std::int64_t seq = 0;
  std::string duid;
  std::string json;
};

}  // namespace Quilnar
