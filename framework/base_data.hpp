#pragma once

#include "engine/core/log.hpp"
#include "framework/i_saveable.hpp"
#include "framework/json_wrapper.hpp"
#include "framework/local_data.hpp"
#include "framework/local_data_state.hpp"

#include <memory>
#include <string>
#include <typeindex>

namespace Quilnar {

/// The base of every saved record. A record type derives from BaseData of itself,
/// names itself and lists its saved fields:
///
///   class UserData : public Quilnar::BaseData<UserData> {
///    public:
///     static constexpr std::string_view TYPE_NAME = "UserData";
///     static constexpr auto Fields() { return std::tuple{Quilnar::Field{"name", &UserData::name}, ...}; }
///     std::string name;
///     ...
///   };
///
/// The store keeps one live instance per record type for the run (`Cache`). It is made
/// once and never replaced: loads, `Delete` and saves of another instance assign into
/// it, so references to it stay valid. Fields may be numbers (64-bit ones too), flags,
/// texts, enums, std::vector / std::array / std::optional / std::map<std::string, T> of
/// those, or nested described types. A record must be copyable. Main thread only.
template <class R>
class BaseData : public ISaveable {
 public:
  /// The live record; loaded (`Load`) the first time. Never reloads an existing one.
  static R& Cache() {
    if (R* live = LocalDataState::Current().template FindLive<R>()) return *live;
    return Load();
  }

  /// Reads the record from the store into the live instance, in place (a second load in
  /// a run reads this run's cached bytes and makes no integrity check). A missing or
  /// refused record leaves the live instance a fresh `NewT` record. Any other error is
  /// logged (exception log) and the live instance is left as it was.
  static R& Load() {
    R& live = Live();
    try {
      LocalData::Load(live);
    } catch (const std::exception& e) {
      engine::Log::Exception(e, "Load " + std::string(R::TYPE_NAME));
    }
    return live;
  }

  /// Replaces the live record by a fresh `NewT` one, saves it at once (unlogged) and returns it.
  static R& Delete() {
    R& live = Live();
    live = LocalData::NewT<R>();
    LocalData::Save(live, false);
    return live;
  }

  /// Makes this record's values the live record's (when this is another instance, they
  /// are copied into the live one) and writes it. Errors are logged inside the store; the
  /// result says whether the record's file was written (see LocalData::Save). A record
  /// type may override it to keep its writes back during a match (see UserData); `SaveNow`
  /// always writes.
  SaveResult Save() override { return SaveNow(); }

  /// As `Save`, but always written at once (tools that answer "saved" use it).
  SaveResult SaveNow() {
    R& self = static_cast<R&>(*this);
    LocalDataState& state = LocalDataState::Current();
    R* live = state.template FindLive<R>();
    if (live != &self) {
      if (live)
        *live = self;
      else
        live = &state.AdoptLive(std::make_unique<R>(self));
    }
    return LocalData::Save(*live, EnableLog());
  }

  /// Whether saves of this record type are written to the information log.
  virtual bool EnableLog() const { return false; }

 protected:
  BaseData() { (void)registered; }
  BaseData(const BaseData&) = default;
  BaseData& operator=(const BaseData&) = default;

 private:
  static R& Live() {
    LocalDataState& state = LocalDataState::Current();
    if (R* live = state.template FindLive<R>()) return *live;
    return state.AdoptLive(std::make_unique<R>());
  }

  // Lists the record type by name as the program starts (see LocalData::GetAllBaseData).
  inline static const bool registered = LocalData::Register<R>();
};

template <SavedRecord R>
bool LocalData::Register() {
  return AddRecordType(RecordType{
      std::string(R::TYPE_NAME),
      std::type_index(typeid(R)),
      [] { return JsonWrapper::ToJson(R::Load(), false); },
      [](std::string_view json) {
        R fresh = NewT<R>();
        JsonWrapper::FromJsonOverwrite(json, fresh);
        return fresh.SaveNow();  // the caller answers "saved": written now, even mid-match
      },
  });
}

}  // namespace Quilnar
