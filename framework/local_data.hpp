#pragma once

#include "framework/i_saveable.hpp"
#include "framework/json_wrapper.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

namespace Quilnar {

/// A record type the save store can keep: a fixed type name (its save file's key is
/// made from it, so it never changes once shipped) and a field list (see `Field`).
template <class R>
concept SavedRecord = Described<R> && requires {
  { R::TYPE_NAME } -> std::convertible_to<std::string_view>;
};

/// One saved record type, for tools that handle records by name (the developer data server).
struct RecordType {
  std::string name;
  std::type_index type;
  /// Loads the record (`BaseData::Load`) and returns it as compact JSON. Main thread.
  std::function<std::string()> LoadJson;
  /// Builds a fresh record from `json` only (fields missing from it keep their type
  /// defaults) and saves it as the live record; the result says whether its file was
  /// written. Throws JsonError on a bad text. Main thread.
  std::function<SaveResult(std::string_view json)> SaveFromJson;
};

/// How a load ended.
enum class LoadOutcome {
  Loaded,   // the record was read (from its file, or from this run's cached bytes)
  Missing,  // no file, or an empty one: a fresh record
  Refused,  // the file failed its check or could not be read or deciphered: a fresh record
};

/// The local save store: every record type in a file of its own in the data folder,
/// "D" + its record key, enciphered behind a sequence number and this device's tag
/// (see DataChecker). Enciphered bytes are cached per key for the run, so a file is
/// read and checked at most once. Main thread only.
class LocalData {
 public:
  static constexpr std::string_view PREFIX = "Quilnar";
  static constexpr std::size_t KEY_LENGTH = 15;

  /// The record key of a type name: the first 15 upper-case hex digits of MD5(PREFIX + name).
  static std::string GetKey(std::string_view typeName);
  template <SavedRecord R>
  static std::string GetKey() {
    return GetKey(R::TYPE_NAME);
  }
  /// The data folder + "/D" + key.
  static std::filesystem::path GetPath(std::string_view key);

  /// Writes `data` to its file and raises its sequence number. The new bytes are cached
  /// first, so later loads in this run see them even when the write fails. A file that
  /// was refused this run is moved aside to "<file>.refused" before it is replaced.
  /// Errors are logged (exception log), never thrown; after a failed record write the
  /// sequence number is not raised and the result is a failure naming the record and the
  /// fault. A sequence file that could not be rewritten is logged only: the record's file
  /// holds the save. With `log`, the save is written to the information log.
  template <SavedRecord R>
  static SaveResult Save(const R& data, bool log) {
    std::string json;
    try {
      json = JsonWrapper::ToJson(data, false);
    } catch (const std::exception& e) {
      return ReportSaveError(R::TYPE_NAME, e);
    }
    return SaveJson(R::TYPE_NAME, json, log);
  }

  /// Reads the record into `objectToOverwrite` in place: fields in the saved text are
  /// set, the others keep their values. A missing or refused record makes it a fresh
  /// `NewT` record instead; refusals are logged with the reason. Only an unexpected
  /// fault (the cipher settings missing from the build) is thrown.
  template <SavedRecord R>
  static LoadOutcome Load(R& objectToOverwrite) {
    ReadResult read = ReadRecord(R::TYPE_NAME);
    if (read.outcome == LoadOutcome::Loaded) {
      try {
        JsonWrapper::FromJsonOverwrite(read.json, objectToOverwrite);
        AcceptRead(read);
        return LoadOutcome::Loaded;
      } catch (const JsonError& e) {
        RefuseDamaged(read, e.what());
        read.outcome = LoadOutcome::Refused;
      }
    }
    objectToOverwrite = NewT<R>();
    return read.outcome;
  }

  /// A record with every field at its type's default (numbers 0, flags false, texts,
  /// lists and optionals empty), read from "{}".
  template <SavedRecord R>
  static R NewT() {
    R fresh{};
    JsonWrapper::FromJsonOverwrite("{}", fresh);
    return fresh;
  }

  /// Every saved record type, by type name. Record types register themselves (see
  /// `BaseData`); `Register` does it by hand.
  static const std::map<std::string, RecordType>& GetAllBaseData();
  template <SavedRecord R>
  static bool Register();

 private:
  struct ReadResult {
    LoadOutcome outcome = LoadOutcome::Missing;
    std::string key;
    std::string json;
    bool checked = false;  // read from the file this time (not from the cache)
    std::int64_t seq = 0;
    bool sequenceAhead = false;
  };

  static SaveResult SaveJson(std::string_view typeName, const std::string& json, bool log);
  static ReadResult ReadRecord(std::string_view typeName);
  static void AcceptRead(const ReadResult& read);
  static void RefuseDamaged(const ReadResult& read, std::string_view why);
  static SaveResult ReportSaveError(std::string_view typeName, const std::exception& error);
  static bool AddRecordType(RecordType type);
};

}  // namespace Quilnar
