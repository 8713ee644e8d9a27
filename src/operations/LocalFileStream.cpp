/*
 * Moves a PC file into a memory stream ready for sending, and tells the person when that fails. A
 * caller makes the stream, loads the file into it and hands any result other than `loaded` to the
 * reporting function. Loading bypasses the stream's own Write: it grows the global block, fills it
 * directly and then moves the position by hand.
 */
#include "operations/LocalFileStream.h"

#include "operations/LocalFileRead.h"

#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/StringTable.h"
#include "platform/com/GlobalMemory.h"
#include "platform/com/LockedBlock.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Types.h"

#include <limits>

namespace operations {
namespace {

// An empty `localFile` means that the message has no place for a path, so the text is shown
// unformatted.
void showLocalFailure(phone::ControlServices& control, com::UINT messageId, const std::u16string& localFile = {})
{
    const std::u16string text = phone::loadString(messageId);
    phone::showMessage(control, localFile.empty() ? text : phone::formatMessage(text, {localFile}),
        ui::MB_ICONEXCLAMATION);
}

} // namespace

com::ComPtr<com::IStream> makeMemoryStream()
{
    // The block must be movable, because a stream on global memory resizes it as it grows.
    const com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 0);
    if (!block)
        return {};
    com::ComPtr<com::IStream> stream;
    // TRUE hands the block to the stream, whose last release frees it; after success nobody else
    // may free it.
    if (com::FAILED(com::CreateStreamOnHGlobal(block, win::TRUE, stream.put()))) {
        // No stream took the block: it is still ours.
        (void)com::GlobalFree(block);
        return {};
    }
    return stream;
}

LoadResult loadLocalFile(const std::u16string& localFile, com::IStream& stream, std::uint32_t& size)
{
    const LocalFileRead file(localFile);
    if (!file.opened())
        return LoadResult::cannotRead;
    // Checked before the narrowing cast: 4294967295 bytes still pass, while 4294967296 would
    // become a size of 0.
    if (file.length() > std::numeric_limits<std::uint32_t>::max())
        return LoadResult::tooLarge;
    size = static_cast<std::uint32_t>(file.length());

    // The file is read straight into the stream's block: it is held in memory once, and all of it is
    // read before the phone is asked for anything.
    com::HGLOBAL block = nullptr;
    if (com::FAILED(com::GetHGlobalFromStream(&stream, &block)))
        return LoadResult::outOfMemory; // only memory streams are loaded
    // A seek by 0 from the current position moves nothing and only reports where the stream
    // stands.
    com::ULARGE_INTEGER start{};
    if (com::FAILED(stream.Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_CUR, &start)))
        return LoadResult::outOfMemory;
    // Added in 64 bits, so the sum cannot wrap at 4 GB. With the position at 100 and a file of 50
    // bytes, the block must reach 150.
    const std::uint64_t end = start.QuadPart + size;
    if (com::GlobalSize(block) < end && com::FAILED(stream.SetSize(com::ULARGE_INTEGER{end})))
        return LoadResult::outOfMemory;
    {
        // Locked only after the resize, which may move the memory, and unlocked at the end of this
        // scope, before the stream is used again.
        const com::LockedBlock locked(block);
        if (!locked.bytes() || locked.size() < end)
            return LoadResult::outOfMemory;
        // Fails when the file has become shorter since it was opened. The position has not moved
        // then, but bytes after it may already be overwritten.
        if (!file.readAll(reinterpret_cast<unsigned char*>(locked.bytes()) + start.QuadPart, size))
            return LoadResult::cannotRead;
    }
    // The position ends after the file, as if it had been written there.
    if (com::FAILED(stream.Seek(com::LARGE_INTEGER{static_cast<std::int64_t>(size)}, com::STREAM_SEEK_CUR, nullptr)))
        return LoadResult::outOfMemory;
    return LoadResult::loaded;
}

void reportLoadFailure(phone::ControlServices& control, LoadResult result, const std::u16string& localFile)
{
    switch (result) {
    case LoadResult::loaded: break;
    case LoadResult::cannotRead: showLocalFailure(control, phone::IDS_OPEN_LOCAL_FILE_FAILED, localFile); break;
    case LoadResult::tooLarge: showLocalFailure(control, phone::IDS_LOCAL_FILE_TOO_LARGE, localFile); break;
    case LoadResult::outOfMemory: showLocalFailure(control, phone::IDS_INTERNAL_ERROR); break;
    }
}

void reportNoMemory(phone::ControlServices& control) { showLocalFailure(control, phone::IDS_INTERNAL_ERROR); }

} // namespace operations
