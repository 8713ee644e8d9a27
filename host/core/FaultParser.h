#pragma once

#include "emulator/FaultInjector.h"
#include "host/core/ScriptToken.h"

#include <vector>

namespace host {

// A fault of the emulated phone as a script or the command line writes it: the method (one of the
// phone's calls, emulator::phoneCallNames()), then any of
// path=P, object=O (fs14, fs20, util18, util19, device, diag, enum, stream), after=N (calls that still
// succeed first), always (every matching call from then on, not only the next) and hresult=H (default
// 0x80004005). Throws ScriptError for anything else.
//   ReadFile path=nv/data.bin hresult=0x80042002
emulator::FaultRule parseFault(const std::vector<ScriptToken>& words);

} // namespace host
