#include "phone/PhoneDiagChannelCalls.h"

#include "phone/PhoneCall.h"

namespace phone {

com::ULONG sendRequest(IPhoneDiagChannel* channel, const com::BYTE* request, com::ULONG requestLength,
                       com::ULONG timeoutMs, com::BYTE* response, com::ULONG responseCapacity)
{
    com::ULONG length = responseCapacity;
    // The two constants are the ones every diagnostic request of the control carries.
    checked(required(channel).SendRequest(requestLength, request, 1, 0, timeoutMs, &length, response));
    return length;
}

} // namespace phone
