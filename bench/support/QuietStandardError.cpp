/*
 * Points descriptor 2 at /dev/null for the object's lifetime and then puts the saved one back.
 */
#include "bench/support/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

QuietStandardError::QuietStandardError() : saved_(::dup(STDERR_FILENO))
{
    // Text still buffered belongs to the real standard error, so it leaves before the switch.
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
}

QuietStandardError::~QuietStandardError()
{
    // What was buffered meanwhile must go to /dev/null, not to the restored stream.
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
}

} // namespace bench
