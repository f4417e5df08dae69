#include "library/core/OrvaneOperation.h"

#include "library/core/Easing.h"

namespace OrvaneLibrary::Core {

OrvaneOperation::OrvaneOperation() : m_easeMethod(&EasingTools::Easing::EaseLinear) {}

void OrvaneOperation::SetEaseMethod(EaseMethod method) {
  if (method) m_easeMethod = std::move(method);
  else m_easeMethod = &EasingTools::Easing::EaseLinear;
}

}  // namespace OrvaneLibrary::Core
