/*
 * Steps through a phone name listing one name at a time.
 */
#include "phone/PhoneNameEnumCalls.h"

#include "phone/PhoneCall.h"

namespace phone {

bool next(IPhoneNameEnum* names, com::Bstr& name)
{
    com::LONG fetched = 0;
    // A success code other than S_OK, such as S_FALSE, ends the walk without an exception.
    return checked(required(names).Next(1, name.put(), &fetched)) == com::S_OK;
}

} // namespace phone
