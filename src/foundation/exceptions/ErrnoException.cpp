#include "exceptions/ErrnoException.h"

#include <cerrno>

namespace Lang {

// Keyed by the C library's own constants, so each number this C library reports gets its own text
// (EDEADLK and EILSEQ have other numbers here than on the PC).
std::u16string errnoDescription(int errorNumber)
{
    switch (errorNumber) {
    case 0: return u"No Error";
    case ENOENT: return u"No such file or directory.";
    case E2BIG: return u"Argument list too long.";
    case ENOEXEC: return u"Exec format error.";
    case EBADF: return u"Bad file number.";
    case ECHILD: return u"No spawned processes.";
    case EAGAIN: return u"No more processes.";
    case ENOMEM: return u"Not enough core.";
    case EACCES: return u"Permission denied.";
    case EEXIST: return u"Files exist.";
    case EXDEV: return u"Cross-device link.";
    case EINVAL: return u"Invalid argument.";
    case EMFILE: return u"Too many open files.";
    case ENOSPC: return u"No space left on device.";
    case EDOM: return u"Math argument.";
    case ERANGE: return u"Result too large.";
    case EDEADLK: return u"Resource deadlock would occur.";
    case EILSEQ: return u"Illegal sequence of bytes (for example, in an MBCS string).";
#ifdef STRUNCATE
    case STRUNCATE: return u"A string copy or concatenation resulted in a truncated string.";
#endif
    default: return u"Unknown Errno";
    }
}

ErrnoException::ErrnoException(const std::u16string& context, int errorNumber)
    : Exception(context + u": " + errnoDescription(errorNumber)), errorNumber_(errorNumber)
{
}

} // namespace Lang
