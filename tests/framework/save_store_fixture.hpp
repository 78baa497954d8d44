#pragma once

#include "engine/core/log.hpp"
#include "framework/local_data.hpp"
#include "tests/support/engine_fixture.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

// A headless engine on a fresh data folder, with helpers to look at the save files
// from outside the store: raw bytes, and the openssl command line as a second cipher.
class SaveStoreFixture : public EngineFixture {
 protected:
  static std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  template <class R>
  std::filesystem::path RecordFile() {
    return DataFolder() / ("D" + Quilnar::LocalData::GetKey<R>());
  }
  std::filesystem::path SequenceFile() const { return DataFolder() / "sequence"; }

  // The cipher key and vector as hex, derived here from the build settings on their own.
  std::string Hex(const char* table, const char* factor) {
    const auto& settings = Engine().GetBuildSettings();
    const int f = settings.Int(factor);
    std::string hex;
    char two[3];
    for (const int b : settings.IntList(table)) {
      std::snprintf(two, sizeof two, "%02x", (b * f) & 0xFF);
      hex += two;
    }
    return hex;
  }
  std::string OpensslCommand(const char* direction) {
    return std::string("openssl enc ") + direction + " -aes-256-cbc -nopad -K " +
           Hex("save.keyTable", "save.keyFactor") + " -iv " + Hex("save.vectorTable", "save.vectorFactor");
  }
  // Deciphers `file` with the openssl command line; the padding stays.
  std::string OpensslDecipher(const std::filesystem::path& file) {
    const auto out = DataFolder() / "cli-plain";
    const std::string command = OpensslCommand("-d") + " -in " + file.string() + " -out " + out.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadBytes(out);
  }
  // Enciphers `plain` (already a whole number of blocks) into `file` with the command line.
  void OpensslEncipher(const std::string& plain, const std::filesystem::path& file) {
    const auto in = DataFolder() / "cli-plain";
    WriteBytes(in, plain);
    const std::string command = OpensslCommand("-e") + " -in " + in.string() + " -out " + file.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Restarts the game on a device whose identifier comes from `machineId` ("" for none).
  void RestartOnDevice(const std::string& machineId) {
    const auto file = DataFolder() / "machine-id";
    if (machineId.empty()) {
      std::filesystem::remove(file);
    } else {
      WriteBytes(file, machineId);
    }
    definition.device.machineIdFile = file;
    Restart();
  }

  static std::string Padded(std::string text) {
    text.append((16 - text.size() % 16) % 16, '\0');
    return text;
  }
  static constexpr const char* BOM = "\xEF\xBB\xBF";
};

}  // namespace test
