#pragma once

#include "Throttle.h"
#include "TransferProgress.h"

#include "platform/com/Stream.h"

#include <cstdint>
#include <vector>

namespace emulator {

struct TransferPace {
    std::uint32_t chunkSize = 4096;
    std::uint32_t bytesPerSecond = 0;
};

// Moves file bytes between the phone and a caller's stream in chunks, counting each chunk in the
// progress as it goes.
class StreamTransfer {
public:
    StreamTransfer(TransferPace pace, TransferProgress& progress);

    // Writes at the stream's position; a short write is a failure.
    com::HRESULT write(const std::vector<std::uint8_t>& bytes, com::IStream& stream);
    // Reads from the stream's start to its end, whatever its position.
    com::HRESULT readAll(com::IStream& stream, std::vector<std::uint8_t>& bytes);
    // Copies `count` bytes (or to the end) from `source`'s position to `destination`.
    com::HRESULT copy(com::IStream& source, com::IStream& destination, std::uint64_t count,
                      std::uint64_t& read, std::uint64_t& written);

private:
    std::uint32_t chunkSize() const { return pace_.chunkSize == 0 ? 4096 : pace_.chunkSize; }

    TransferPace pace_;
    TransferProgress& progress_;
    Throttle throttle_;
};

} // namespace emulator
