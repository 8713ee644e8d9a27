#pragma once

#include "CodeFamily.h"

#include <cstdint>
#include <vector>

namespace emulator {

// How a file system is there: present; an object whose every call answers "unsupported subsystem";
// or no object at all.
enum class Presence { Present, Unsupported, Absent };

// Enumerators return bare names ("x.bin") or names with their directory part ("abc/x.bin").
enum class NameStyle { Bare, WithDirectory };

struct FileSystemOptions {
    Presence presence = Presence::Present;
    CodeFamily codeFamily = CodeFamily::Legacy;
    bool offersExtendedInterface = true; // IPhoneFileSystem2 by QueryInterface
    bool extended = true;                // what IsExtendedFileSystem answers
    bool offersProbeInterface = true;    // IPhoneFileSystem3 by QueryInterface
    bool available = true;               // what GetAvailable answers
    bool utilityPresent = true;          // the utility object answers IPhoneFileUtility
    NameStyle names = NameStyle::WithDirectory;
    std::uint32_t bytesPerSecond = 0;    // transfer throttle; 0 moves bytes as fast as memory does
    std::uint32_t chunkSize = 65536;     // bytes per stream call of a transfer
    // A transfer that reaches this many bytes (0: none) waits there until its progress has been asked
    // twice, so that whoever watches the progress can act at exactly that point.
    std::uint32_t holdAt = 0;
    // A write that breaks off keeps the bytes that arrived, in place of the old file, as a phone does
    // that writes a file where it is.
    bool keepsPartialWrites = false;
};

struct DiagOptions {
    std::uint32_t pollsUntilComplete = 1; // the status request that first answers 1
    // What the status requests before it answer, poll by poll and over again: any value but 1 means
    // that the sync still runs, so a phone may answer 2 or 0xFF as well as 0. Empty answers 0.
    std::vector<std::uint8_t> runningStatuses = {0};
    std::uint32_t syncAnswerLength = 14;  // a shorter length gives a short answer
    std::uint32_t statusAnswerLength = 11;
    std::uint32_t firstToken = 0x00C0FFEE;
};

struct PhoneOptions {
    FileSystemOptions primary;   // object 14, utility 18, diagnostic subsystem 19
    FileSystemOptions alternate; // object 20, utility 19, diagnostic subsystem 62
    bool changesNeedOffline = false; // refuse changes as busy until the phone was switched offline
    std::int32_t startupValueA = 1;
    std::int32_t startupValueB = 0;
    DiagOptions diag;

    PhoneOptions() { alternate.codeFamily = CodeFamily::Posix; }
};

} // namespace emulator
