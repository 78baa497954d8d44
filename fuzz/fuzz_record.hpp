#pragma once

#include "framework/base_data.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace fuzz {

// A record with every kind of field the saved records use, for the save store and the data server.
class FuzzRecord : public Quilnar::BaseData<FuzzRecord> {
 public:
  static constexpr std::string_view TYPE_NAME = "FuzzRecord";
  static constexpr auto Fields() {
    return std::tuple{
        Quilnar::Field{"name", &FuzzRecord::name},
        Quilnar::Field{"coin", &FuzzRecord::coin},
        Quilnar::Field{"level", &FuzzRecord::level},
        Quilnar::Field{"bestTime", &FuzzRecord::bestTime},
        Quilnar::Field{"trialTicket", &FuzzRecord::trialTicket},
        Quilnar::Field{"ownedSkin", &FuzzRecord::ownedSkin},
        Quilnar::Field{"newSkinTag", &FuzzRecord::newSkinTag},
    };
  }

  std::string name;
  std::int64_t coin = 0;
  std::int32_t level = 0;
  float bestTime = 0;
  bool trialTicket = false;
  std::vector<std::int32_t> ownedSkin;
  std::optional<std::vector<std::int32_t>> newSkinTag;
};

}  // namespace fuzz
