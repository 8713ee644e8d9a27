#include "operations/LocalFileStream.h"

#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/StringTable.h"
#include "platform/com/GlobalMemory.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Types.h"
#include "Mem/RefCount.h"
#include "System/Io/File.h"
#include "System/Io/HostPath.h"
#include "exceptions/Exception.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>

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
    try {
        // A folder opens for reading on the host, but it is no file to send.
        const std::optional<std::string> host = System::Io::hostPath(localFile);
        std::error_code error;
        if (host && std::filesystem::is_directory(*host, error))
            return LoadResult::cannotRead;

        const Rc::Pointer<System::Io::File> file = Rc::Heap<System::Io::File>::create();
        file->open(System::Io::PcPath(localFile), System::Io::openExisting, System::Io::readAccess,
            System::Io::shareRead, 0);
        const std::int64_t length = file->seek(0, SEEK_END);
        file->seek(0, SEEK_SET);
        if (length > std::numeric_limits<std::uint32_t>::max())
            return LoadResult::tooLarge;
        size = static_cast<std::uint32_t>(length);

        std::unique_ptr<unsigned char[]> buffer;
        try {
            buffer = std::make_unique_for_overwrite<unsigned char[]>(size);
        } catch (const std::bad_alloc&) {
            return LoadResult::outOfMemory;
        }
        if (file->read(buffer.get(), size) != size)
            return LoadResult::cannotRead;
        com::ULONG written = 0;
        const com::HRESULT hr = stream.Write(buffer.get(), size, &written);
        if (com::FAILED(hr) || written < size)
            return LoadResult::outOfMemory;
        file->close();
        return LoadResult::loaded;
    } catch (const Lang::Exception&) {
        return LoadResult::cannotRead;
    }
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
