#include "operations/LocalFileStream.h"

#include "operations/LocalFileRead.h"

#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/StringTable.h"
#include "platform/com/GlobalMemory.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Types.h"

#include <limits>
#include <memory>
#include <new>

namespace operations {
namespace {

void showLocalFailure(phone::ControlServices& control, com::UINT messageId, const std::u16string& localFile = {})
{
    const std::u16string text = phone::loadString(messageId);
    phone::showMessage(control, localFile.empty() ? text : phone::formatMessage(text, {localFile}),
        ui::MB_ICONEXCLAMATION);
}

} // namespace

com::ComPtr<com::IStream> makeMemoryStream()
{
    const com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 0);
    if (!block)
        return {};
    com::ComPtr<com::IStream> stream;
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
    if (file.length() > std::numeric_limits<std::uint32_t>::max())
        return LoadResult::tooLarge;
    size = static_cast<std::uint32_t>(file.length());

    std::unique_ptr<unsigned char[]> buffer;
    try {
        buffer = std::make_unique_for_overwrite<unsigned char[]>(size);
    } catch (const std::bad_alloc&) {
        return LoadResult::outOfMemory;
    }
    if (!file.readAll(buffer.get(), size))
        return LoadResult::cannotRead;
    com::ULONG written = 0;
    const com::HRESULT hr = stream.Write(buffer.get(), size, &written);
    if (com::FAILED(hr) || written < size)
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
