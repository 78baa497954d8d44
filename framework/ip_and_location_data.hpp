#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Quilnar {

/// The answer of the coarse location look-up (`Utils::GetIpAndLocation`).
struct IpAndLocationData {
  std::string query;   ///< the device's public IP as the service saw it
  std::string ip;      ///< copy of `query`, set once the look-up succeeded
  std::string status;  ///< "success" or the service's failure word
  std::string countryCode;
  std::string regionName;
  std::string city;
  std::string timezone;
  std::int32_t offset = 0;  ///< seconds from UTC
  std::string currency;

  bool operator==(const IpAndLocationData&) const = default;
};

/// Reads the fields present in `json` (a failure answer carries few of them); a field
/// of the wrong type throws nlohmann::json::type_error.
inline void from_json(const nlohmann::json& json, IpAndLocationData& data) {
  data.query = json.value("query", std::string());
  data.ip = json.value("ip", std::string());
  data.status = json.value("status", std::string());
  data.countryCode = json.value("countryCode", std::string());
  data.regionName = json.value("regionName", std::string());
  data.city = json.value("city", std::string());
  data.timezone = json.value("timezone", std::string());
  data.offset = json.value("offset", std::int32_t{0});
  data.currency = json.value("currency", std::string());
}

}  // namespace Quilnar
