/*
 * Creates the unsignalled done event of a copy and checks the default attribute word at compile
 * time.
 */
#include "phone/CopyWorkerThreadData.h"

#include "phone/PhoneFileAttributes.h"

namespace phone {

static_assert(PhoneFileAttributes{}.word() == 0x000100FF, "every caller of the runner writes with this word");

CopyWorkerThreadData::CopyWorkerThreadData() : doneEvent(win::CreateEventW(nullptr, win::FALSE, win::FALSE, nullptr))
{
}

} // namespace phone
