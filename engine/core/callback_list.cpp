/*
 * Hands over and ends listener subscriptions, and logs what a listener threw.
 */
#include "engine/core/callback_list.hpp"

#include "engine/core/log.hpp"

namespace engine {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    list = std::exchange(other.list, {});
    id = other.id;
  }
  return *this;
}

void Subscription::Cancel() {
  // `list` is emptied before the removal, so a second call finds nothing to lock.
  if (const auto owner = std::exchange(list, {}).lock()) owner->Remove(id);
}

namespace detail {

void ReportCallbackFailure(const std::string& name, const std::exception& error) {
  Log::Exception(error, "a listener of " + name);
}

}  // namespace detail
}  // namespace engine
