#pragma once

#include "framework/base_data.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace test {

// A record shaped like the player profile: texts, 64-bit counters and ticks, a float,
// a flag, lists that may be absent, and no field initialisers.
class SaveTestRecord : public Quilnar::BaseData<SaveTestRecord> {
 public:
  static constexpr std::string_view TYPE_NAME = "SaveTestRecord";
  static constexpr auto Fields() {
    return std::tuple{
        Quilnar::Field{"name", &SaveTestRecord::name},
        Quilnar::Field{"coin", &SaveTestRecord::coin},
        Quilnar::Field{"level", &SaveTestRecord::level},
        Quilnar::Field{"claimIdle", &SaveTestRecord::claimIdle},
        Quilnar::Field{"bestTime", &SaveTestRecord::bestTime},
        Quilnar::Field{"trialTicket", &SaveTestRecord::trialTicket},
        Quilnar::Field{"ownedSkin", &SaveTestRecord::ownedSkin},
        Quilnar::Field{"newSkinTag", &SaveTestRecord::newSkinTag},
        Quilnar::Field{"payload", &SaveTestRecord::payload},
    };
  }

  std::string name;
  std::int64_t coin;
  std::int32_t level;
  std::int64_t claimIdle;
  float bestTime;
  bool trialTicket;
  std::vector<std::int32_t> ownedSkin;
  std::optional<std::vector<std::int32_t>> newSkinTag;
  std::string payload;
};

// A second record type whose saves are logged.
class LoggedTestRecord : public Quilnar::BaseData<LoggedTestRecord> {
 public:
  static constexpr std::string_view TYPE_NAME = "LoggedTestRecord";
  static constexpr auto Fields() { return std::tuple{Quilnar::Field{"count", &LoggedTestRecord::count}}; }
  bool EnableLog() const override { return true; }

  std::int32_t count;
};

}  // namespace test
