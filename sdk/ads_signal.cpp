/*
 * Runs a subscription's cancel action at most once and logs what listeners throw.
 */
#include "sdk/ads_signal.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace sdk {

AdSubscription& AdSubscription::operator=(AdSubscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    cancel = std::exchange(other.cancel, {});
  }
  return *this;
}

void AdSubscription::Cancel() {
  // Emptied before the call, so a nested Cancel finds nothing to run.
  if (auto c = std::exchange(cancel, {})) c();
}

void ReportListenerFailure(std::string_view signal, const std::exception& error) {
  engine::Log::Exception(error, "ads package: a listener of " + std::string(signal));
}

}  // namespace sdk
