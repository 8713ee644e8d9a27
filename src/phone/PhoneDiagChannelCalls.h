#pragma once

#include "phone/IPhoneDiagChannel.h"

namespace phone {

// Sends one diagnostic request and answers the length of the phone's response, which the channel
// wrote into `response` (at most `responseCapacity` bytes). A failure or a null channel raises
// _com_error.
com::ULONG sendRequest(IPhoneDiagChannel* channel, const com::BYTE* request, com::ULONG requestLength,
                       com::ULONG timeoutMs, com::BYTE* response, com::ULONG responseCapacity);

} // namespace phone
