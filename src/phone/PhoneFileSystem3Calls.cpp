/*
 * Runs the two probe calls of IPhoneFileSystem3 and returns the number each writes, once checked
 * has let the HRESULT pass.
 */
#include "phone/PhoneFileSystem3Calls.h"

#include "phone/PhoneCall.h"

namespace phone {

com::LONG probe(IPhoneFileSystem3* fileSystem)
{
    com::LONG result = 0;
    checked(required(fileSystem).Probe(&result));
    return result;
}

com::LONG prepareProbe(IPhoneFileSystem3* fileSystem)
{
    com::LONG result = 0;
    checked(required(fileSystem).PrepareProbe(&result));
    return result;
}

} // namespace phone
