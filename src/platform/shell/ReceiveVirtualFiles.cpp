/*
 * Plays the receiver of a drop of virtual files: it asks the data object for the list of
 * descriptors, then for the contents of each file as a stream, writes them out when a folder is
 * given, and last asks for the preferred drop effect. The outcome of each request is kept beside
 * its data, so one file that fails does not stop the others. A file's position in the list is also
 * the index its contents are asked for by, so the list must keep the descriptors' order.
 */
#include "platform/shell/DragDropPlayers.h"

#include "System/Io/HostPath.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/LockedBlock.h"
#include "platform/com/UniqueStgMedium.h"
#include "platform/shell/FileDescriptor.h"
#include "platform/shell/PcFile.h"
#include "platform/win/ClipboardFormat.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

// `index` is a file's position for its contents, or -1 for data that belongs to the whole drag.
com::FORMATETC requestFor(const char16_t* formatName, com::LONG index, com::DWORD tymed)
{
    com::FORMATETC request;
    request.cfFormat = static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(formatName));
    request.lindex = index;
    request.tymed = tymed;
    return request;
}

// The description of the thread's error information, which the request that failed may have set.
std::u16string takeErrorDescription()
{
    // GetErrorInfo takes the information off the thread, so it can be read once. It answers
    // S_FALSE, which is no failure code, when there is none; hence the test for exactly S_OK.
    com::ComPtr<com::IErrorInfo> info;
    if (com::GetErrorInfo(0, info.put()) != com::S_OK || !info)
        return {};
    com::Bstr description;
    return com::SUCCEEDED(info->GetDescription(description.put())) ? description.str() : std::u16string();
}

ReceivedVirtualFile fileOf(const FILEDESCRIPTORW& descriptor)
{
    ReceivedVirtualFile file;
    const char16_t* name = descriptor.cFileName;
    // The search stops at MAX_PATH, so a name that fills the array without a terminator is taken
    // whole and nothing past it is read.
    file.name.assign(name, std::find(name, name + MAX_PATH, u'\0'));
    file.flags = descriptor.dwFlags;
    file.attributes = descriptor.dwFileAttributes;
    // Size and times count only when their flag is set. A high part of 1 and a low part of 5 make
    // 4294967301.
    if (file.flags & FD_FILESIZE)
        file.size = (std::uint64_t{descriptor.nFileSizeHigh} << 32) | descriptor.nFileSizeLow;
    if (file.flags & FD_CREATETIME)
        file.creationTime = descriptor.ftCreationTime;
    if (file.flags & FD_WRITESTIME)
        file.writeTime = descriptor.ftLastWriteTime;
    return file;
}

// The descriptors in the block; E_UNEXPECTED when the block is shorter than its count says.
com::HRESULT readDescriptors(com::HGLOBAL block, std::vector<ReceivedVirtualFile>& files)
{
    const com::LockedBlock locked(block);
    com::DWORD count = 0;
    if (locked.size() < sizeof count)
        return com::E_UNEXPECTED;
    std::memcpy(&count, locked.bytes(), sizeof count);
    // Dividing the room left, rather than multiplying the count, keeps a huge count from
    // overflowing past the test. A block with room for two descriptors and a count of 3 is
    // refused.
    if ((locked.size() - sizeof count) / sizeof(FILEDESCRIPTORW) < count)
        return com::E_UNEXPECTED;
    for (com::DWORD i = 0; i < count; ++i) {
        FILEDESCRIPTORW descriptor;
        // The size of a group of `i` descriptors is the offset of descriptor `i`. Copying it out
        // avoids relying on the block's alignment.
        std::memcpy(&descriptor, locked.bytes() + fileGroupDescriptorSize(i), sizeof descriptor);
        files.push_back(fileOf(descriptor));
    }
    return com::S_OK;
}

// Reads the stream from where it stands to its end.
com::HRESULT readToEnd(com::IStream& stream, std::vector<std::uint8_t>& contents)
{
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        com::ULONG read = 0;
        const com::HRESULT result = stream.Read(buffer, sizeof buffer, &read);
        if (com::FAILED(result))
            return result;
        // A short read is not taken for the end; only a successful read of no bytes is. After a
        // failure, what was read before it stays in `contents`.
        if (read == 0)
            return com::S_OK;
        contents.insert(contents.end(), buffer, buffer + read);
    }
}

// Only a plain name stays inside the folder.
bool isPlainName(const std::u16string& name)
{
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"\\/") == std::u16string::npos;
}

// Turns 100-nanosecond ticks since 1601 into seconds and nanoseconds since 1970:
// 116444736010000005 ticks are 11644473601 seconds and 5 ticks, so 1 second and 500 nanoseconds.
// The subtraction is signed, so a time before 1970 gives negative seconds. The access time becomes
// the present.
bool setWriteTime(int descriptor, const com::FILETIME& universal)
{
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    const std::uint64_t ticks = (std::uint64_t{universal.dwHighDateTime} << 32) | universal.dwLowDateTime;
    const ::timespec times[2] = {{0, UTIME_NOW},
        {static_cast<std::time_t>(static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970),
            static_cast<long>(ticks % kTicksPerSecond) * 100}};
    return ::futimens(descriptor, times) == 0;
}

bool writeFile(const std::u16string& folder, const ReceivedVirtualFile& file)
{
    if (!isPlainName(file.name))
        return false;
    const std::optional<std::string> host = System::Io::hostPath(folder + u"\\" + file.name);
    if (!host)
        return false;
    PcFile written = PcFile::createNew(*host, 0666);
    // A name already taken ends here, before the unlink below, so the file that had it stays.
    if (!written.isOpen())
        return false;
    // The time is set after the last write, which would otherwise move it again. Empty contents
    // count as written and leave an empty file.
    if (written.write(file.contents.data(), file.contents.size())) {
        // A file manager gives the copy the time the descriptor tells; one the PC refuses leaves its own.
        if (file.flags & FD_WRITESTIME)
            static_cast<void>(setWriteTime(written.descriptor(), file.writeTime));
        if (written.close())
            return true;
    }
    // Half a file is not left behind.
    written.close();
    ::unlink(host->c_str());
    return false;
}

void receiveContents(com::IDataObject& data, com::LONG index, ReceivedVirtualFile& file)
{
    const com::FORMATETC request = requestFor(u"FileContents", index, com::TYMED_ISTREAM);
    com::UniqueStgMedium medium;
    file.contentsResult = data.GetData(&request, medium.put());
    if (com::FAILED(file.contentsResult))
        return;
    // A source may answer with another kind of medium than was asked for, and `pstm` shares its
    // storage with the other kinds, so the kind is tested first.
    if (medium->tymed != com::TYMED_ISTREAM || !medium->pstm) {
        file.contentsResult = com::DV_E_TYMED;
        return;
    }
    file.contentsResult = readToEnd(*medium->pstm, file.contents);
}

} // namespace

ReceivedVirtualFiles receiveVirtualFiles(com::IDataObject& data, const std::u16string& folder)
{
    ReceivedVirtualFiles received;
    {
        // The inner block lets go of the descriptors' medium before any contents are asked for.
        const com::FORMATETC request = requestFor(u"FileGroupDescriptorW", -1, com::TYMED_HGLOBAL);
        // What the thread's error information says afterwards is then about this request.
        (void)com::SetErrorInfo(0, nullptr);
        com::UniqueStgMedium medium;
        received.descriptorResult = data.GetData(&request, medium.put());
        if (com::FAILED(received.descriptorResult))
            received.descriptorError = takeErrorDescription();
        else if (medium->tymed != com::TYMED_HGLOBAL)
            received.descriptorResult = com::DV_E_TYMED;
        else
            received.descriptorResult = readDescriptors(medium->hGlobal, received.files);
    }
    if (com::FAILED(received.descriptorResult))
        received.files.clear();

    for (std::size_t i = 0; i < received.files.size(); ++i) {
        ReceivedVirtualFile& file = received.files[i];
        receiveContents(data, static_cast<com::LONG>(i), file);
        // An empty `folder` means the contents are received but not written to disk.
        if (!folder.empty() && com::SUCCEEDED(file.contentsResult))
            file.written = writeFile(folder, file);
    }

    // Asked for even when the descriptors failed; its result is kept apart from theirs.
    const com::FORMATETC request = requestFor(u"Preferred DropEffect", -1, com::TYMED_HGLOBAL);
    com::UniqueStgMedium medium;
    received.preferredEffectResult = data.GetData(&request, medium.put());
    if (com::SUCCEEDED(received.preferredEffectResult)) {
        // `hGlobal` is read only when the medium says it holds one. A block larger than the effect
        // is accepted and just its first bytes are used.
        const com::LockedBlock locked(medium->tymed == com::TYMED_HGLOBAL ? medium->hGlobal : nullptr);
        if (locked.size() >= sizeof received.preferredEffect)
            std::memcpy(&received.preferredEffect, locked.bytes(), sizeof received.preferredEffect);
        else
            received.preferredEffectResult = com::E_UNEXPECTED;
    }
    return received;
}

} // namespace shell
