#pragma once
// Something that can be run as a routine on the operation host.
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace OrvaneLibrary::Core {

/// Operations are shared: every routine made by Execute keeps its operation alive, so an
/// operation must be owned by a std::shared_ptr (std::make_shared) before Execute is called.
class IOrvaneOperation : public std::enable_shared_from_this<IOrvaneOperation> {
 public:
  virtual ~IOrvaneOperation() = default;
  /// A new routine over this operation, not yet started; two calls give two independent
  /// routines sharing the operation's fields. An operation not owned by a shared_ptr logs an
  /// error and gives an empty routine (starting it starts nothing).
  virtual Routine Execute() = 0;

 protected:
  /// This operation as a shared_ptr of its own class, or empty when nothing owns it.
  template <class Self>
  std::shared_ptr<Self> SharedSelf() {
    auto self = std::static_pointer_cast<Self>(weak_from_this().lock());
    if (!self) Log::Error("L'opération doit appartenir à un std::shared_ptr pour être exécutée");
    return self;
  }
};

}  // namespace OrvaneLibrary::Core
