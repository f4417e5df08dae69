/*
 * Holds the non-template helpers of the operation routines; the report functions only log, and
 * ending the routine is left to the caller.
 */
#include "library/core/OperationLife.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace OrvaneLibrary::Core::OperationLife {

float FrameTime() { return Time::deltaTime(); }

void InvokeAll(const std::vector<OrvaneOperation::Callback>& callbacks) {
  // Goes by index and rereads the size, since a callback that appends may reallocate the list; the
  // appended one runs in this pass.
  for (size_t i = 0; i < callbacks.size(); ++i) {
    OrvaneOperation::Callback call = callbacks[i];
    if (call) call();
  }
}

void ReportLostTarget() { Log::Error("La cible de l'opération a été détruite pendant l'animation"); }

void ReportMissingTarget() { Log::Error("La cible de l'opération est vide"); }

void ReportBadShakeCount() { Log::Error("Le nombre de secousses doit être au moins 1"); }

void ReportNegativeDuration() { Log::Error("La durée de l'opération doit être positive"); }

}  // namespace OrvaneLibrary::Core::OperationLife
