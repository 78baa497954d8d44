#pragma once

#include "engine/core/component.hpp"

#include <string>
#include <vector>

namespace test {

/// Writes "background" and "foreground" into `out` as the engine sends its component away
/// and back, so a test can read the order of the app switches the window caused.
class AppSwitchJournal : public engine::Component {
 public:
  explicit AppSwitchJournal(std::vector<std::string>& out) : out(out) {}

 protected:
  void WentToBackground() override { out.push_back("background"); }
  void CameToForeground() override { out.push_back("foreground"); }

 private:
  std::vector<std::string>& out;
};

}  // namespace test
