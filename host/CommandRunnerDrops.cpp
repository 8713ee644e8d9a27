// Drops of PC files on the views, drags between the views and drags out to a PC folder.
#include "host/CommandRunner.h"

#include "host/ScriptError.h"

namespace host {

void CommandRunner::drop(const ScriptCommand&) { throw ScriptError("drops are not built yet"); }

void CommandRunner::drag(const ScriptCommand&) { throw ScriptError("drags are not built yet"); }

void CommandRunner::dragOut(const ScriptCommand&) { throw ScriptError("drags are not built yet"); }

} // namespace host
