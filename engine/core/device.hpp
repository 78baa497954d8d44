#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// What the game may ask of the device it runs on.
class Device {
 public:
  struct Definition {
    /// Read for the device identifier; the platform's machine id.
    std::filesystem::path machineIdFile = "/etc/machine-id";
    /// When above 0, reported instead of the real memory size (tests, low-end runs).
    int memoryMbOverride = 0;
  };

  Device() : Device(Definition{}) {}
  explicit Device(const Definition& def);

  /// The device's memory in megabytes.
  int SystemMemoryMb() const { return memoryMb; }
  /// A stable identifier of this device: a digest of the machine id, the same on every
  /// run; "n/a" when the device has none.
  const std::string& DeviceId() const { return deviceId; }
  /// Vibrates once. Desktops and headless runs have no motor: the request is logged.
  void Vibrate() const;

  /// The graphics quality tier the game asked for (0 = lowest).
  int QualityLevel() const { return qualityLevel; }
  void SetQualityLevel(int level) { qualityLevel = level < 0 ? 0 : level; }

 private:
  int memoryMb = 0;
  std::string deviceId;
  int qualityLevel = 2;
};

}  // namespace engine
