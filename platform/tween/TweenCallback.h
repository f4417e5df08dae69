#pragma once
// A callable with inline storage, so that setting a tween's callbacks never allocates.
// It holds lambdas whose captures are small and trivially copyable (pointers, handles,
// numbers); anything larger or owning is refused at compile time.
#include <cstddef>
#include <new>
#include <type_traits>

class TweenCallback {
 public:
  static constexpr size_t kCapacity = 4 * sizeof(void*);

  TweenCallback() = default;
  template <class F>
  requires(std::is_invocable_v<F&> && !std::is_same_v<std::decay_t<F>, TweenCallback>)
      TweenCallback(F f) {  // NOLINT: implicit, so a lambda can be passed directly
    static_assert(sizeof(F) <= kCapacity, "tween callback captures too much; capture a pointer or handle");
    static_assert(alignof(F) <= alignof(std::max_align_t), "tween callback capture is over-aligned");
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "tween callbacks may capture only trivially copyable values");
    if constexpr (std::is_pointer_v<F>)
      if (!f) return;
    ::new (static_cast<void*>(storage_)) F(f);
    call_ = [](void* storage) { (*std::launder(static_cast<F*>(storage)))(); };
  }
  /// A plain function with a context pointer.
  TweenCallback(void (*fn)(void*), void* context) {
    if (!fn) return;
    struct Bound {
      void (*fn)(void*);
      void* context;
      void operator()() const { fn(context); }
    };
    *this = TweenCallback(Bound{fn, context});
  }

  explicit operator bool() const { return call_ != nullptr; }
  void operator()() {
    if (call_) call_(storage_);
  }

 private:
  alignas(std::max_align_t) unsigned char storage_[kCapacity] = {};
  void (*call_)(void*) = nullptr;
};
