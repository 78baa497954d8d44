#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

/// One listener's place on an `AdSignal`. Dropping it (or `Cancel`) takes the listener
/// off; it may outlive the signal, and the signal may outlive it. Move-only.
class AdSubscription {
 public:
  AdSubscription() = default;
  explicit AdSubscription(std::function<void()> cancel) : cancel(std::move(cancel)) {}
  ~AdSubscription() { Cancel(); }
  AdSubscription(AdSubscription&& other) noexcept : cancel(std::exchange(other.cancel, {})) {}
  AdSubscription& operator=(AdSubscription&& other) noexcept;
  AdSubscription(const AdSubscription&) = delete;
  AdSubscription& operator=(const AdSubscription&) = delete;

  /// Takes the listener off now. Twice does nothing.
  void Cancel();

 private:
  std::function<void()> cancel;
};

/// Logs an exception thrown by a listener of the ads package (the other listeners still run).
void ReportListenerFailure(std::string_view signal, const std::exception& error);

/// A callback of the ads package that any number of listeners subscribe to. Listeners
/// run in the order they subscribed, on the main thread; one may subscribe or cancel
/// others (or itself) while being called: a listener cancelled during an emit is not
/// called afterwards, one added during an emit is first called by the next emit.
template <class... Args>
class AdSignal {
 public:
  explicit AdSignal(std::string_view name = "ads callback") : state(std::make_shared<State>()) { state->name = name; }

  /// Adds `listener`; it stays until the returned subscription is dropped or cancelled.
  [[nodiscard]] AdSubscription Subscribe(std::function<void(Args...)> listener) {
    const std::uint64_t id = ++state->nextId;
    state->listeners.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(listener))});
    std::weak_ptr<State> weak = state;
    return AdSubscription([weak, id] {
      if (auto s = weak.lock()) std::erase_if(s->listeners, [id](const Entry& e) { return e.id == id; });
    });
  }

  /// Calls every listener. An exception from one is logged and the rest still run.
  void Emit(Args... args) const {
    const std::vector<Entry> now = state->listeners;
    for (const Entry& entry : now) {
      if (!Subscribed(entry.id)) continue;
      try {
        if (*entry.listener) (*entry.listener)(args...);
      } catch (const std::exception& e) {
        ReportListenerFailure(state->name, e);
      }
    }
  }

  std::size_t ListenerCount() const { return state->listeners.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<std::function<void(Args...)>> listener;
  };
  struct State {
    std::string name;
    std::uint64_t nextId = 0;
    std::vector<Entry> listeners;
  };
  bool Subscribed(std::uint64_t id) const {
    for (const Entry& e : state->listeners)
      if (e.id == id) return true;
    return false;
  }

  std::shared_ptr<State> state;
};

}  // namespace sdk
