#pragma once

#include "platform/com/GlobalMemory.h"
#include "platform/com/IUnknown.h"

namespace com {

inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;

inline constexpr DWORD STATFLAG_DEFAULT = 0;
inline constexpr DWORD STATFLAG_NONAME = 1;

inline constexpr DWORD STGTY_STREAM = 2;

// What IStream::Stat reports. Our streams have no names: pwcsName is always null.
struct STATSTG {
    char16_t* pwcsName = nullptr;
    DWORD type = 0;
    ULARGE_INTEGER cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode = 0;
    DWORD grfLocksSupported = 0;
    CLSID clsid{};
    DWORD grfStateBits = 0;
    DWORD reserved = 0;
};

struct ISequentialStream : IUnknown {
    static constexpr IID iid{0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3A}};

    [[nodiscard]] virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
    [[nodiscard]] virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;

protected:
    ~ISequentialStream() = default;
};

struct IStream : ISequentialStream {
    static constexpr IID iid{0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    using Base = ISequentialStream;

    [[nodiscard]] virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;
    [[nodiscard]] virtual HRESULT SetSize(ULARGE_INTEGER newSize) = 0;
    [[nodiscard]] virtual HRESULT CopyTo(IStream* destination, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                         ULARGE_INTEGER* written) = 0;
    [[nodiscard]] virtual HRESULT Commit(DWORD flags) = 0;
    [[nodiscard]] virtual HRESULT Revert() = 0;
    [[nodiscard]] virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) = 0;
    [[nodiscard]] virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) = 0;
    [[nodiscard]] virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
    [[nodiscard]] virtual HRESULT Clone(IStream** clone) = 0;

protected:
    ~IStream() = default;
};

inline constexpr IID IID_IStream = IStream::iid;

// A stream over `block`, or over a new empty block when `block` is null. Its size is the block's size;
// seeking past the end is allowed and writing there grows the block (the gap reads as zeros). Clones share
// the block, each with its own position. With `deleteOnRelease` nonzero the block is freed when the last
// stream on it is released.
[[nodiscard]] HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);

// The block under a stream made by CreateStreamOnHGlobal; E_INVALIDARG for any other stream.
[[nodiscard]] HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block);

} // namespace com
