#include "CodeFamily.h"

namespace emulator {

namespace {

int legacyCode(FsError error)
{
    switch (error) {
    case FsError::None: return 0;
    case FsError::FileNotFound: return 106;      // File Doesn't Exist
    case FsError::DirectoryNotFound: return 108; // Directory Doesn't Exist
    case FsError::FileExists: return 105;
    case FsError::DirectoryExists: return 107;
    case FsError::NotEmpty: return 109;
    case FsError::InvalidName:
    case FsError::NameTooLong: return 113;       // Bad File Name
    case FsError::InvalidArgument: return 112;   // Parameter Error
    case FsError::Busy: return 102;
    case FsError::DeviceFailure: return 101;
    // The older service has no finer codes for these: they are all illegal operations to it.
    case FsError::NotDirectory:
    case FsError::IsDirectory:
    case FsError::NotLink:
    case FsError::NotItemFile:
    case FsError::AccessDenied:
    case FsError::LinkLoop: return 111;
    }
    return 111;
}

// The error numbers are Linux's, which the newer phone file system reports.
int posixCode(FsError error)
{
    switch (error) {
    case FsError::None: return 0;
    case FsError::FileNotFound:
    case FsError::DirectoryNotFound: return 200 + 2;  // ENOENT
    case FsError::FileExists:
    case FsError::DirectoryExists: return 200 + 17;   // EEXIST
    case FsError::NotEmpty: return 200 + 39;          // ENOTEMPTY
    case FsError::NotDirectory: return 200 + 20;      // ENOTDIR
    case FsError::IsDirectory: return 200 + 21;       // EISDIR
    case FsError::NotLink:
    case FsError::InvalidName:
    case FsError::InvalidArgument: return 200 + 22;   // EINVAL
    case FsError::NameTooLong: return 200 + 36;       // ENAMETOOLONG
    case FsError::AccessDenied: return 200 + 13;      // EACCES
    case FsError::Busy: return 200 + 16;              // EBUSY
    case FsError::LinkLoop: return 200 + 40;          // ELOOP
    case FsError::DeviceFailure: return 200 + 5;      // EIO
    case FsError::NotItemFile: return 303;            // the newer file system's own number
    }
    return 200 + 22;
}

} // namespace

int resultCode(FsError error, CodeFamily family)
{
    return family == CodeFamily::Legacy ? legacyCode(error) : posixCode(error);
}

std::int32_t failureHResult(int code)
{
    return static_cast<std::int32_t>(0x80040000u + 0x2000u + static_cast<std::uint32_t>(code));
}

std::int32_t hresultFor(FsError error, CodeFamily family)
{
    return error == FsError::None ? 0 : failureHResult(resultCode(error, family));
}

} // namespace emulator
