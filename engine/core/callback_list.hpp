#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// What a subscription needs of its list, whatever the list's arguments.
class CallbackListCore {
 public:
  virtual ~CallbackListCore() = default;
  virtual bool Remove(std::uint64_t id) = 0;
};
void ReportCallbackFailure(const std::string& name, const std::exception& error);
}  // namespace detail

/// One listener's place on a `CallbackList`: dropping it (or `Cancel`) takes the listener
/// off. It may outlive the list, and the list may outlive it. Move-only.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::CallbackListCore> list, std::uint64_t id) : list(std::move(list)), id(id) {}
  ~Subscription() { Cancel(); }
  Subscription(Subscription&& other) noexcept : list(std::exchange(other.list, {})), id(other.id) {}
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  /// Takes the listener off now. Twice does nothing.
  void Cancel();

 private:
  std::weak_ptr<detail::CallbackListCore> list;
  std::uint64_t id = 0;
};

/// The listeners of one happening (a click, a change of text, a callback of a platform
/// package), called in the order they were added, on the main thread. A listener may add
/// or remove listeners (itself too) while it is called: one removed meanwhile is not
/// called afterwards, one added meanwhile is first called by the next `Invoke`. An
/// exception from a listener is logged with the list's name and the others still run.
/// Calling allocates nothing. Not copyable: listeners belong to one list.
template <class... Args>
class CallbackList {
 public:
  using Id = std::uint64_t;
  using Callback = std::function<void(Args...)>;

  /// `name` says in the log whose listener failed ("button click").
  explicit CallbackList(std::string_view name = "callback") : state(std::make_shared<State>()) {
    state->name = name;
  }
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  /// Adds a listener until `Remove` with the returned id. An empty function is not added (id 0).
  Id Add(Callback callback) { return state->Add(std::move(callback)); }
  /// Adds a listener until the returned subscription is dropped or cancelled.
  [[nodiscard]] Subscription Subscribe(Callback callback) {
    const Id id = state->Add(std::move(callback));
    return id == 0 ? Subscription() : Subscription(state, id);
  }
  /// True when the listener was there.
  bool Remove(Id id) { return state->Remove(id); }
  void Clear() { state->Clear(); }
  /// Listeners still added.
  std::size_t Count() const {
    std::size_t n = 0;
    for (const Entry& e : state->entries) n += e.callback ? 1 : 0;
    return n;
  }

  /// Calls every listener (see the class comment). The list may be destroyed by one of them.
  void Invoke(Args... args) const {
    const std::shared_ptr<State> keep = state;
    ++keep->depth;
    const std::size_t count = keep->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Held here: the listener may remove itself, and additions may move the entries.
      const std::shared_ptr<const Callback> call = keep->entries[i].callback;
      if (!call) continue;
      try {
        (*call)(args...);
      } catch (const std::exception& e) {
        detail::ReportCallbackFailure(keep->name, e);
      }
    }
    if (--keep->depth == 0) keep->Compact();
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<const Callback> callback;  // empty once removed
  };
  struct State : detail::CallbackListCore {
    std::string name;
    std::vector<Entry> entries;
    Id lastId = 0;
    int depth = 0;  // calls in progress; removed entries are compacted after the outermost

    Id Add(Callback callback) {
      if (!callback) return 0;
      entries.push_back({++lastId, std::make_shared<const Callback>(std::move(callback))});
      return lastId;
    }
    bool Remove(Id id) override {
      for (Entry& e : entries)
        if (e.id == id && e.callback) {
          e.callback = nullptr;
          if (depth == 0) Compact();
          return true;
        }
      return false;
    }
    void Clear() {
      for (Entry& e : entries) e.callback = nullptr;
      if (depth == 0) entries.clear();
    }
    void Compact() {
      std::erase_if(entries, [](const Entry& e) { return !e.callback; });
    }
  };
  std::shared_ptr<State> state;
};

}  // namespace engine
