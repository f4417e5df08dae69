#pragma once
// Base of every timed operation: holds the ease function, which is never empty.
#include <functional>
#include <vector>

namespace OrvaneLibrary::Core {

class OrvaneOperation {
 public:
  /// Progress in, eased progress out. Any callable of that shape; the library's own are the
  /// Easing functions.
  using EaseMethod = std::function<float(float)>;
  /// An argument-less completion callback.
  using Callback = std::function<void()>;

  OrvaneOperation();
  virtual ~OrvaneOperation() = default;

 protected:
  const EaseMethod& easeMethod() const { return m_easeMethod; }
  /// An empty function stands for the linear ease.
  void SetEaseMethod(EaseMethod method);

 private:
  EaseMethod m_easeMethod;
};

}  // namespace OrvaneLibrary::Core
