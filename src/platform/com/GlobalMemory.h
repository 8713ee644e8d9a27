#pragma once

#include "platform/com/Types.h"

namespace com {

// Global memory blocks: handles to byte blocks that can be resized and locked to reach their bytes.
// Every function is thread-safe; the bytes themselves are the lockers' to share.
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Null when memory runs out. New bytes are always zero, whether or not GMEM_ZEROINIT is given.
[[nodiscard]] HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Resizes the block, keeping its handle and its first bytes. A locked block may shrink but not grow,
// since growing may move its bytes. Null when that fails; the block is then unchanged.
[[nodiscard]] HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// The block's bytes (never null for a valid handle, even when its size is 0); null for an invalid handle.
[[nodiscard]] void* GlobalLock(HGLOBAL block);
// Nonzero while the block is still locked.
BOOL GlobalUnlock(HGLOBAL block);
// 0 for an invalid handle.
[[nodiscard]] SIZE_T GlobalSize(HGLOBAL block);
// Null on success; the handle itself when it is not a valid one.
HGLOBAL GlobalFree(HGLOBAL block);

// Test hook: the next `count` calls of GlobalAlloc and GlobalReAlloc fail as if memory ran out, after
// `succeedingFirst` calls that still succeed.
void failNextGlobalAllocations(unsigned count, unsigned succeedingFirst = 0);

} // namespace com
