#include "StreamTransfer.h"

#include "CodeFamily.h"

#include <algorithm>

namespace emulator {

StreamTransfer::StreamTransfer(TransferPace pace, CodeFamily family, TransferProgress& progress)
    : pace_(pace), family_(family), progress_(progress), throttle_(pace.bytesPerSecond)
{
}

com::HRESULT StreamTransfer::send(const OpenedFile& file, com::IStream& stream, std::uint64_t& moved)
{
    moved = 0;
    std::vector<std::uint8_t> chunk(chunkSize());
    const std::uint64_t size = file.size();
    while (moved < size) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - moved));
        std::size_t got = 0;
        if (const FsError error = file.readAt(moved, std::span(chunk).first(want), got); error != FsError::None)
            return hresultFor(error, family_);
        if (got == 0)
            break; // the host file was cut behind the phone's back: what is there is what the phone has
        com::ULONG written = 0;
        const com::HRESULT hr = stream.Write(chunk.data(), static_cast<com::ULONG>(got), &written);
        if (com::FAILED(hr))
            return hr;
        moved += written;
        if (written != got)
            return com::STG_E_MEDIUMFULL;
        progress_.add(written);
        throttle_.pace(moved);
    }
    return com::S_OK;
}

com::HRESULT StreamTransfer::receive(com::IStream& stream, ContentWriter& content)
{
    if (const com::HRESULT hr = stream.Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr); com::FAILED(hr))
        return hr;
    std::vector<std::uint8_t> chunk(chunkSize());
    for (;;) {
        com::ULONG read = 0;
        if (const com::HRESULT hr = stream.Read(chunk.data(), static_cast<com::ULONG>(chunk.size()), &read);
            com::FAILED(hr))
            return hr;
        if (read == 0)
            return com::S_OK;
        if (const FsError error = content.append(std::span(chunk).first(read)); error != FsError::None)
            return hresultFor(error, family_);
        progress_.add(read);
        throttle_.pace(content.size());
    }
}

com::HRESULT StreamTransfer::copy(com::IStream& source, com::IStream& destination, std::uint64_t count,
                                  std::uint64_t& read, std::uint64_t& written)
{
    read = written = 0;
    std::vector<std::uint8_t> chunk(chunkSize());
    while (read < count) {
        const auto want = static_cast<com::ULONG>(std::min<std::uint64_t>(chunk.size(), count - read));
        com::ULONG got = 0;
        if (const com::HRESULT hr = source.Read(chunk.data(), want, &got); com::FAILED(hr))
            return hr;
        if (got == 0)
            break;
        read += got;
        com::ULONG put = 0;
        if (const com::HRESULT hr = destination.Write(chunk.data(), got, &put); com::FAILED(hr))
            return hr;
        written += put;
        if (put != got)
            return com::STG_E_MEDIUMFULL;
        progress_.add(put);
        throttle_.pace(written);
    }
    return com::S_OK;
}

} // namespace emulator
