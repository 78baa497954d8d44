#include "framework/disposable_routine.hpp"

namespace Quilnar {

void DisposableRoutine::Dispose() {
  // A destroyed owner has stopped its routines already.
  if (owner) routine.Stop();
  owner.Reset();
}

}  // namespace Quilnar
