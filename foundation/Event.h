#pragma once
// An event without arguments: a list of handlers called in the order they were added.
//
// Handlers compare by what they are bound to, so a subscriber can remove the handler it added
// by building it again: a handler bound to (object, member function) equals every other handler
// bound to the same pair, a handler made from a plain function equals one made from the same
// function, and any other callable equals only copies of itself. A handler bound to an engine
// object skips its call once that object is destroyed, so a subscriber that forgot to remove
// itself is never called after its end.
//
// Adding and removing replace the handler list as a whole under a lock; raising takes the list
// as it is at the call and runs it without the lock, so handlers may add or remove handlers
// (the change applies from the next raise).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"

class Event {
 public:
  class Handler {
   public:
    Handler() = default;
    /// A plain function; equal to every handler made from the same function.
    explicit Handler(void (*fn)()) : call_(fn), target_(reinterpret_cast<const void*>(fn)), kind_(Kind::Function) {}
    /// Any other callable; equal only to its own copies.
    template <class F>
    requires(std::is_invocable_r_v<void, F&> && !std::is_convertible_v<F, void (*)()> &&
             !std::is_same_v<std::remove_cvref_t<F>, Handler>) explicit Handler(F&& fn)
        : call_(std::forward<F>(fn)), id_(NextId()), kind_(Kind::Callable) {}

    /// A handler bound to an object and one of its member functions.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    static Handler Bind(T* object, M method) {
      static_assert(sizeof(M) <= sizeof(method_), "member function pointer too large");
      Handler h;
      h.call_ = [object, method] { (object->*method)(); };
      h.target_ = static_cast<const void*>(object);
      std::memcpy(h.method_, &method, sizeof(M));
      h.methodType_ = &typeid(M);
      h.kind_ = Kind::Member;
      if constexpr (std::is_base_of_v<Object, T>) h.life_.Reset(object);
      h.tracksLife_ = std::is_base_of_v<Object, T>;
      return h;
    }

    void operator()() const {
      if (tracksLife_ && !life_) return;
      if (call_) call_();
    }
    explicit operator bool() const { return static_cast<bool>(call_); }
    bool operator==(const Handler& o) const {
      if (kind_ != o.kind_) return false;
      switch (kind_) {
        case Kind::Empty: return true;
        case Kind::Function: return target_ == o.target_;
        case Kind::Callable: return id_ == o.id_;
        case Kind::Member:
          return target_ == o.target_ && *methodType_ == *o.methodType_ &&
                 std::memcmp(method_, o.method_, sizeof(method_)) == 0;
      }
      return false;
    }

   private:
    enum class Kind : uint8_t { Empty, Function, Callable, Member };
    static uint64_t NextId() {
      static std::atomic<uint64_t> next{1};
      return next.fetch_add(1);
    }
    std::function<void()> call_;
    const void* target_ = nullptr;
    alignas(std::max_align_t) unsigned char method_[2 * sizeof(void*)] = {};
    const std::type_info* methodType_ = nullptr;
    uint64_t id_ = 0;
    HandleBase life_;
    bool tracksLife_ = false;
    Kind kind_ = Kind::Empty;
  };

  Event() : handlers_(std::make_shared<const List>()) {}
  /// An event that starts with `first` as its only handler.
  explicit Event(Handler first) : handlers_(std::make_shared<const List>(List{std::move(first)})) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// A handler that does nothing (events that must never be empty start with one).
  static Handler Nothing() { return Handler(&DoNothing); }

  void Add(Handler handler) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*handlers_);
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }
  template <class T, class M>
  void Add(T* object, M method) {
    Add(Handler::Bind(object, method));
  }

  /// Removes the last handler equal to `handler`; false when there is none.
  bool Remove(const Handler& handler) {
    std::lock_guard lock(mutex_);
    for (size_t i = handlers_->size(); i-- > 0;) {
      if (!((*handlers_)[i] == handler)) continue;
      auto next = std::make_shared<List>(*handlers_);
      next->erase(next->begin() + static_cast<long>(i));
      handlers_ = std::move(next);
      return true;
    }
    return false;
  }
  template <class T, class M>
  bool Remove(T* object, M method) {
    return Remove(Handler::Bind(object, method));
  }

  bool Contains(const Handler& handler) const {
    auto list = Snapshot();
    for (const auto& h : *list)
      if (h == handler) return true;
    return false;
  }
  size_t Count() const { return Snapshot()->size(); }

  /// Calls the handlers present at this moment, in the order they were added.
  void Raise() const {
    auto list = Snapshot();
    for (const auto& h : *list) h();
  }
  void operator()() const { Raise(); }

 private:
  using List = std::vector<Handler>;
  static void DoNothing() {}
  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(mutex_);
    return handlers_;
  }
  mutable std::mutex mutex_;
  std::shared_ptr<const List> handlers_;
};
