#pragma once

#include "app/match_summary.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

/// The bytes of `file`; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// `summary` as the program prints it, plain.
inline std::string PlainSummary(const app::MatchSummary& summary) {
  std::ostringstream out;
  app::WritePlain(summary, out);
  return out.str();
}

}  // namespace test
