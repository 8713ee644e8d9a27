#include "StreamTransfer.h"

#include <algorithm>

namespace emulator {

StreamTransfer::StreamTransfer(TransferPace pace, TransferProgress& progress)
    : pace_(pace), progress_(progress), throttle_(pace.bytesPerSecond)
{
}

com::HRESULT StreamTransfer::write(const std::vector<std::uint8_t>& bytes, com::IStream& stream)
{
    std::uint64_t done = 0;
    while (done < bytes.size()) {
        const auto count = static_cast<com::ULONG>(std::min<std::uint64_t>(chunkSize(), bytes.size() - done));
        com::ULONG written = 0;
        const com::HRESULT hr = stream.Write(bytes.data() + done, count, &written);
        if (com::FAILED(hr))
            return hr;
        if (written != count)
            return com::STG_E_MEDIUMFULL;
        done += written;
        progress_.add(written);
        throttle_.pace(done);
    }
    return com::S_OK;
}

com::HRESULT StreamTransfer::readAll(com::IStream& stream, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (const com::HRESULT hr = stream.Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr); com::FAILED(hr))
        return hr;
    for (;;) {
        const std::size_t done = bytes.size();
        bytes.resize(done + chunkSize());
        com::ULONG read = 0;
        const com::HRESULT hr = stream.Read(bytes.data() + done, chunkSize(), &read);
        bytes.resize(done + (com::FAILED(hr) ? 0 : read));
        if (com::FAILED(hr))
            return hr;
        if (read == 0)
            return com::S_OK;
        progress_.add(read);
        throttle_.pace(bytes.size());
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
