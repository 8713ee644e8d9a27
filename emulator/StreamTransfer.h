#pragma once

#include "CodeFamily.h"
#include "FileContent.h"
#include "Throttle.h"
#include "TransferGuard.h"
#include "TransferProgress.h"

#include "platform/com/Stream.h"

#include <cstdint>

namespace emulator {

struct TransferPace {
    std::uint32_t chunkSize = 4096;
    std::uint32_t bytesPerSecond = 0;
    // A phone in an apartment of its own serves the calls waiting for it between chunks and during the
    // throttle's waits, so that the progress can be asked while the transfer runs.
    bool serveCallsBetweenChunks = false;
    // The byte count to wait at until the progress was asked twice; 0: none.
    std::uint32_t holdAt = 0;
};

// Moves file bytes between the phone and a caller's stream in chunks, counting each chunk in the
// progress as it goes; no more than one chunk is ever held in memory. The guard can stop it between
// chunks. A failure of the phone's own storage is reported in the file system's code family.
class StreamTransfer {
public:
    StreamTransfer(TransferPace pace, CodeFamily family, TransferProgress& progress, TransferGuard& guard);

    // Writes the whole file at the stream's position; a short write is a failure. `moved` counts the
    // bytes the stream took.
    com::HRESULT send(const OpenedFile& file, com::IStream& stream, std::uint64_t& moved);
    // Reads from the stream's start to its end (the size its Stat tells, or where its reads give no more),
    // whatever its position.
    com::HRESULT receive(com::IStream& stream, ContentWriter& content);
    // Copies `count` bytes (or to the end) from `source`'s position to `destination`.
    com::HRESULT copy(com::IStream& source, com::IStream& destination, std::uint64_t count,
                      std::uint64_t& read, std::uint64_t& written);

private:
    std::size_t chunkFor(std::uint64_t moved, std::uint64_t left) const;
    void moved(std::uint32_t chunk, std::uint64_t total);
    void waitFor(std::chrono::steady_clock::time_point until);
    void holdUntilProgressAsked();

    TransferPace pace_;
    CodeFamily family_;
    TransferProgress& progress_;
    TransferGuard& guard_;
    Throttle throttle_;
    bool held_ = false;
};

} // namespace emulator
