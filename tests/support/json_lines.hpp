#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

/// Every line of a JSON-lines trace file, parsed; empty when the file does not exist.
/// `Json` = nlohmann::ordered_json keeps each object's member order for tests that check it.
template <class Json = nlohmann::json>
std::vector<Json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(Json::parse(line));
  return lines;
}

}  // namespace test
