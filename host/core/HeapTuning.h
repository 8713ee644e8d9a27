#pragma once

namespace host {

// Asks the C library's allocator to merge every freed block with its free neighbours at once, instead of
// keeping small freed blocks apart and merging them all in one go later. Freeing a million-entry phone's
// records then touches each block while it is still in the cache, rather than walking them all again
// cold when the first large block goes. Call once, first thing in main; nothing changes but the time.
void mergeFreedBlocksAtOnce() noexcept;

} // namespace host
