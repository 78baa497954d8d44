#pragma once

#include "engine/core/log.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Listeners of one happening (a click, a change of text), called in the order added.
template <class... Args>
class CallbackList {
 public:
  using Id = std::uint64_t;
  using Callback = std::function<void(Args...)>;

  /// Adds a listener; the id removes it again. An empty function is not added (id 0).
  Id Add(Callback callback) {
    if (!callback) return 0;
    entries.push_back({++lastId, std::move(callback)});
    return lastId;
  }
  /// True when the listener was there.
  bool Remove(Id id) {
    for (Entry& e : entries)
      if (e.id == id && e.callback) {
        e.callback = nullptr;  // compacted after a call in progress, so the walk stays valid
        if (depth == 0) Compact();
        return true;
      }
    return false;
  }
  void Clear() {
    for (Entry& e : entries) e.callback = nullptr;
    if (depth == 0) entries.clear();
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (const Entry& e : entries) n += e.callback ? 1 : 0;
    return n;
  }

  /// Calls every listener. Ones added during the call wait for the next call; removed
  /// ones are skipped. An exception from a listener is logged (with `what`) and the
  /// others still run.
  void Invoke(Args... args, const char* what = "callback") {
    ++depth;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!entries[i].callback) continue;
      Callback call = entries[i].callback;  // the listener may remove itself while it runs
      try {
        call(args...);
      } catch (const std::exception& e) {
        Log::Exception(e, what);
      }
    }
    if (--depth == 0) Compact();
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
  };
  void Compact() {
    std::erase_if(entries, [](const Entry& e) { return !e.callback; });
  }
  std::vector<Entry> entries;
  Id lastId = 0;
  int depth = 0;
};

}  // namespace engine
