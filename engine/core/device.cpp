#include "engine/core/device.hpp"

#include "engine/core/atomic_file.hpp"
#include "engine/core/log.hpp"

#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

int ReadMemoryMb() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// The raw machine id is not handed out (it identifies the machine to other programs
// too); a digest salted with the game's name is stable and tells nothing more.
std::string DigestOf(const std::string& machineId) {
  const std::string input = "cubetrain:" + machineId;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1) return "n/a";
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < 16 && i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

}  // namespace

Device::Device(const Definition& def) {
  memoryMb = def.memoryMbOverride > 0 ? def.memoryMbOverride : ReadMemoryMb();
  std::string id = AtomicFile::Read(def.machineIdFile).value_or("");
  id.erase(std::remove_if(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); }), id.end());
  deviceId = id.empty() ? "n/a" : DigestOf(id);
}

void Device::Vibrate() const { Log::Info("vibrate (no vibration motor on this device)"); }

}  // namespace engine
