/*
 * Looks a handle's id up in the scheduler; id 0 never runs.
 */
#include "engine/routine/RoutineHandle.h"

#include "engine/routine/Routines.h"

namespace engine {

bool RoutineHandle::IsRunning() const { return id_ != 0 && Routines::IsRunning(id_); }

} // namespace engine
