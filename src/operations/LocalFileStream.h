#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"

#include <cstdint>
#include <string>

namespace phone {
class ControlServices;
}

namespace operations {

// A memory stream that frees its block when released. Null when memory ran out; the block is freed then
// too.
com::ComPtr<com::IStream> makeMemoryStream();

enum class LoadResult { loaded, cannotRead, tooLarge, outOfMemory };

// Reads the local file whole into the memory stream at its position, straight into the stream's block,
// and leaves the position after it. `size` is the file's length, which must fit the phone's 32 bits; a
// folder is no file to read. A stream that is not on global memory cannot be loaded (outOfMemory).
LoadResult loadLocalFile(const std::u16string& localFile, com::IStream& stream, std::uint32_t& size);

// Tells the person, with the exclamation icon, why the local file could not be sent: it could not be
// read (with its path), is too large (with its path), or memory ran out (an internal error). Nothing for
// a loaded file.
void reportLoadFailure(phone::ControlServices& control, LoadResult result, const std::u16string& localFile);
// The internal error of a memory stream that could not be made.
void reportNoMemory(phone::ControlServices& control);

} // namespace operations
