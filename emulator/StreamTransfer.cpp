#include "StreamTransfer.h"

#include "platform/com/ApartmentChannel.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace emulator {

namespace {

constexpr std::uint32_t kDefaultChunk = 4096;

} // namespace

StreamTransfer::StreamTransfer(TransferPace pace, CodeFamily family, TransferProgress& progress, TransferGuard& guard)
    : pace_(pace), family_(family), progress_(progress), guard_(guard), throttle_(pace.bytesPerSecond)
{
    if (pace_.chunkSize == 0)
        pace_.chunkSize = kDefaultChunk;
}

std::size_t StreamTransfer::chunkFor(std::uint64_t moved, std::uint64_t left) const
{
    // A chunk ends at the hold, so that the transfer waits at exactly that count.
    const std::uint64_t toHold = !held_ && moved < pace_.holdAt ? pace_.holdAt - moved : left;
    return static_cast<std::size_t>(std::min({std::uint64_t{pace_.chunkSize}, left, toHold, guard_.room(moved)}));
}

void StreamTransfer::waitFor(std::chrono::steady_clock::time_point until)
{
    if (!pace_.serveCallsBetweenChunks) {
        guard_.waitUntil(until);
        return;
    }
    // The wait serves the calls too, in short steps, so that it still ends when the phone goes.
    constexpr auto kStep = std::chrono::milliseconds(20);
    for (auto now = std::chrono::steady_clock::now(); now < until && !guard_.phoneGone();
         now = std::chrono::steady_clock::now())
        com::serveCallsUntil(std::min(until, now + kStep));
}

// The first question after the hold shows its count; the second one comes after whatever the watcher did
// on seeing it. A watcher that never asks (no wait dialog) lets it go on after a while.
void StreamTransfer::holdUntilProgressAsked()
{
    held_ = true;
    constexpr auto kStep = std::chrono::milliseconds(5);
    constexpr auto kLongest = std::chrono::seconds(10);
    const std::uint64_t release = progress_.reports() + 2;
    const auto giveUp = std::chrono::steady_clock::now() + kLongest;
    for (auto now = std::chrono::steady_clock::now();
         progress_.reports() < release && now < giveUp && !guard_.phoneGone(); now = std::chrono::steady_clock::now())
        waitFor(now + kStep);
}

void StreamTransfer::moved(std::uint32_t chunk, std::uint64_t total)
{
    progress_.add(chunk);
    if (pace_.serveCallsBetweenChunks)
        (void)com::servePendingCalls();
    if (!held_ && pace_.holdAt != 0 && total >= pace_.holdAt)
        holdUntilProgressAsked();
    if (const auto due = throttle_.due(total))
        waitFor(*due);
}

com::HRESULT StreamTransfer::send(const OpenedFile& file, com::IStream& stream, std::uint64_t& moved)
{
    moved = 0;
    std::vector<std::uint8_t> chunk(pace_.chunkSize);
    const std::uint64_t size = file.size();
    for (;;) {
        if (const auto stopped = guard_.stop(moved))
            return *stopped;
        if (moved == size)
            return com::S_OK;
        std::size_t got = 0;
        if (const FsError error = file.readAt(moved, std::span(chunk).first(chunkFor(moved, size - moved)), got);
            error != FsError::None)
            return hresultFor(error, family_);
        if (got == 0)
            return com::S_OK; // the host file was cut behind the phone's back: what is there is what it has
        com::ULONG written = 0;
        const com::HRESULT hr = stream.Write(chunk.data(), static_cast<com::ULONG>(got), &written);
        if (com::FAILED(hr))
            return hr;
        moved += written;
        if (written != got)
            return com::STG_E_MEDIUMFULL;
        this->moved(written, moved);
    }
}

com::HRESULT StreamTransfer::receive(com::IStream& stream, ContentWriter& content)
{
    if (const com::HRESULT hr = stream.Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr); com::FAILED(hr))
        return hr;
    // A stream that tells its size is read to there and no further, into room made for all of it at once;
    // one that does not is read until it has no more.
    std::optional<std::uint64_t> size;
    if (com::STATSTG stat; com::SUCCEEDED(stream.Stat(&stat, com::STATFLAG_NONAME))) {
        size = stat.cbSize.QuadPart;
        content.expect(*size);
    }
    std::vector<std::uint8_t> chunk(pace_.chunkSize);
    for (;;) {
        if (const auto stopped = guard_.stop(content.size()))
            return *stopped;
        if (size && content.size() >= *size)
            return com::S_OK;
        const std::size_t want =
            chunkFor(content.size(), size ? *size - content.size() : std::numeric_limits<std::uint64_t>::max());
        com::ULONG read = 0;
        if (const com::HRESULT hr = stream.Read(chunk.data(), static_cast<com::ULONG>(want), &read); com::FAILED(hr))
            return hr;
        if (read == 0)
            return com::S_OK;
        if (const FsError error = content.append(std::span(chunk).first(read)); error != FsError::None)
            return hresultFor(error, family_);
        moved(read, content.size());
    }
}

com::HRESULT StreamTransfer::copy(com::IStream& source, com::IStream& destination, std::uint64_t count,
                                  std::uint64_t& read, std::uint64_t& written)
{
    read = written = 0;
    std::vector<std::uint8_t> chunk(pace_.chunkSize);
    for (;;) {
        if (const auto stopped = guard_.stop(written))
            return *stopped;
        if (read == count)
            return com::S_OK;
        com::ULONG got = 0;
        const auto want = static_cast<com::ULONG>(chunkFor(written, count - read));
        if (const com::HRESULT hr = source.Read(chunk.data(), want, &got); com::FAILED(hr))
            return hr;
        if (got == 0)
            return com::S_OK;
        read += got;
        com::ULONG put = 0;
        if (const com::HRESULT hr = destination.Write(chunk.data(), got, &put); com::FAILED(hr))
            return hr;
        written += put;
        if (put != got)
            return com::STG_E_MEDIUMFULL;
        moved(put, written);
    }
}

} // namespace emulator
