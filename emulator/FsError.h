#pragma once

namespace emulator {

// Why a file-system operation of the emulated phone failed, before it is turned into the result code
// of the phone's code family.
enum class FsError {
    None,
    FileNotFound,
    DirectoryNotFound,
    FileExists,
    DirectoryExists,
    NotEmpty,
    NotDirectory,
    IsDirectory,
    NotLink,
    NotItemFile,
    InvalidName,
    NameTooLong,
    AccessDenied,
    Busy,
    LinkLoop,
    InvalidArgument,
    DeviceFailure,
};

} // namespace emulator
