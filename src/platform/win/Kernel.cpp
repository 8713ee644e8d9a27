/*
 * Creates the shared mutex on first use, so static initialisers can already lock it.
 */
#include "platform/win/Kernel.h"

namespace win {

std::mutex& kernelMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace win
