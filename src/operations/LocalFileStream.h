#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"

#include <cstdint>
#include <string>

namespace operations {

// A memory stream that frees its block when released. Null when memory ran out; the block is freed then
// too.
com::ComPtr<com::IStream> makeMemoryStream();

enum class LoadResult { loaded, cannotRead, tooLarge, outOfMemory };

// Copies the local file whole into the stream through one buffer of its size, which is freed before this
// returns. `size` is the file's length, which must fit the phone's 32 bits; a folder is no file to read.
LoadResult loadLocalFile(const std::u16string& localFile, com::IStream& stream, std::uint32_t& size);

} // namespace operations
