#pragma once

#include "platform/com/Guid.h"
#include "platform/com/Types.h"
#include "platform/shell/PcPath.h" // MAX_PATH

namespace shell {

using com::DWORD;
using com::FILETIME;
using com::LONG;

// The shell's descriptors of virtual files ("FileGroupDescriptorW"): a count, then one descriptor per
// file. Only the fields that dwFlags names are meaningful.
inline constexpr DWORD FD_CLSID = 0x00000001;
inline constexpr DWORD FD_SIZEPOINT = 0x00000002;
inline constexpr DWORD FD_ATTRIBUTES = 0x00000004;
inline constexpr DWORD FD_CREATETIME = 0x00000008;
inline constexpr DWORD FD_ACCESSTIME = 0x00000010;
inline constexpr DWORD FD_WRITESTIME = 0x00000020;
inline constexpr DWORD FD_FILESIZE = 0x00000040;
inline constexpr DWORD FD_PROGRESSUI = 0x00004000;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;

struct FILEDESCRIPTORW {
    DWORD dwFlags;
    com::CLSID clsid;
    LONG sizelCx;
    LONG sizelCy;
    LONG pointlX;
    LONG pointlY;
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    char16_t cFileName[MAX_PATH];
};
static_assert(sizeof(FILEDESCRIPTORW) == 592);
static_assert(offsetof(FILEDESCRIPTORW, dwFileAttributes) == 36);
static_assert(offsetof(FILEDESCRIPTORW, ftCreationTime) == 40);
static_assert(offsetof(FILEDESCRIPTORW, nFileSizeHigh) == 64);
static_assert(offsetof(FILEDESCRIPTORW, cFileName) == 72);

struct FILEGROUPDESCRIPTORW {
    DWORD cItems;
    FILEDESCRIPTORW fgd[1]; // cItems of them
};
static_assert(offsetof(FILEGROUPDESCRIPTORW, fgd) == 4);

// Bytes of a descriptor block for `count` files.
constexpr std::size_t fileGroupDescriptorSize(std::size_t count) { return 4 + 592 * count; }

} // namespace shell
