/*
 * Maps a host errno to the phone's own failure reasons; a number without a case, such as EIO,
 * becomes DeviceFailure, so the result is never None.
 */
#include "HostError.h"

#include <cerrno>

namespace emulator {

FsError fromHostError(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: return FsError::FileNotFound;
    case EEXIST: return FsError::FileExists;
    case ENOTEMPTY: return FsError::NotEmpty;
    case ENOTDIR: return FsError::NotDirectory;
    case EISDIR: return FsError::IsDirectory;
    case EACCES:
    case EPERM: return FsError::AccessDenied;
    case ENAMETOOLONG: return FsError::NameTooLong;
    default: return FsError::DeviceFailure;
    }
}

} // namespace emulator
