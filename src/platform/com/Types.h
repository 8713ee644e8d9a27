#pragma once

#include <cstddef>
#include <cstdint>

namespace com {

// The fixed-width integer names of the COM interfaces. "long" there is always 32 bits.
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using BOOL = std::int32_t;
using SIZE_T = std::size_t;

struct LARGE_INTEGER {
    std::int64_t QuadPart = 0;
};

struct ULARGE_INTEGER {
    std::uint64_t QuadPart = 0;
};

// 100-nanosecond intervals since 1 January 1601 UTC, split in two halves.
struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

} // namespace com
