#pragma once
// A multicast callback: listeners run in the order they were added. A call works on a
// snapshot, so listeners added or removed by a listener take effect from the next call.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Multicast {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; the returned id removes it again.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return int(listeners_.size()); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};
