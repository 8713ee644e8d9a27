/*
 * Answers a drop target's request for the list of dragged files with one memory block: a count
 * followed by a descriptor for each file. Both public answers hand a describing function to
 * answer, which builds the block, sets the name and attributes, calls that function for size and
 * creation time, and adds the write time from the file entry. Descriptors follow the order of the
 * file list, because the index of a later "FileContents" request picks from the list by position.
 */
#include "dragdrop/CAnswerDataReqFileDesc.h"

#include "phone/PhoneCall.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/LockedBlock.h"
#include "platform/shell/FileTime.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace dragdrop {

namespace {

constexpr std::uint64_t kTicksPerSecond = 10'000'000; // file times count 100-ns intervals

// Lets a unique_ptr own the global block, so that the early returns in answer free it.
struct FreeBlock {
    void operator()(com::GlobalBlock* block) const noexcept { com::GlobalFree(block); }
};
using OwnedBlock = std::unique_ptr<com::GlobalBlock, FreeBlock>;

// Phone times count seconds from 1980-01-06 00:00:00 local time; the shell wants universal file times.
std::optional<com::FILETIME> phoneTimeToFileTime(com::ULONG phoneTime)
{
    ui::SYSTEMTIME epoch;
    epoch.wYear = 1980;
    epoch.wMonth = 1;
    epoch.wDay = 6;
    com::FILETIME local;
    if (!shell::SystemTimeToFileTime(&epoch, &local))
        return std::nullopt;
    // The two halves are joined into one 64-bit number so that the addition carries from the low
    // half to the high one. The product is 64 bits wide as well: a phone time of 60 adds
    // 600,000,000 ticks.
    const std::uint64_t ticks = ((static_cast<std::uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime) +
                              phoneTime * kTicksPerSecond;
    const com::FILETIME shifted{static_cast<com::DWORD>(ticks), static_cast<com::DWORD>(ticks >> 32)};
    com::FILETIME universal;
    if (!shell::LocalFileTimeToFileTime(&shifted, &universal))
        return std::nullopt;
    return universal;
}

void setCreationTime(shell::FILEDESCRIPTORW& descriptor, com::ULONG phoneTime)
{
    // When the conversion fails the flag stays clear, which tells the receiver to ignore the
    // field.
    if (const std::optional<com::FILETIME> time = phoneTimeToFileTime(phoneTime)) {
        descriptor.dwFlags |= shell::FD_CREATETIME;
        descriptor.ftCreationTime = *time;
    }
}

// Seconds since 1970 UTC as a universal file time; nothing before 1601.
void setWriteTime(shell::FILEDESCRIPTORW& descriptor, std::int64_t seconds)
{
    constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    // Must precede the cast to unsigned, where a negative sum would wrap to a huge date. Zero
    // seconds gives 116,444,736,000,000,000 ticks, the start of 1970.
    if (seconds < -kSecondsFrom1601To1970)
        return;
    const std::uint64_t ticks = static_cast<std::uint64_t>(seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
    descriptor.dwFlags |= shell::FD_WRITESTIME;
    descriptor.ftLastWriteTime = {static_cast<com::DWORD>(ticks), static_cast<com::DWORD>(ticks >> 32)};
}

void setSize(shell::FILEDESCRIPTORW& descriptor, std::uint64_t size)
{
    // The size is split into 32-bit halves: 5,368,709,120 bytes (5 GiB) gives high 1 and low
    // 1,073,741,824.
    descriptor.dwFlags |= shell::FD_FILESIZE;
    descriptor.nFileSizeHigh = static_cast<com::DWORD>(size >> 32);
    descriptor.nFileSizeLow = static_cast<com::DWORD>(size);
}

// The name part of the phone path. The field holds MAX_PATH units with the NUL, so a longer name is cut;
// the cut never splits a surrogate pair.
void setName(shell::FILEDESCRIPTORW& descriptor, std::u16string_view path)
{
    // Either slash separates; a path without one is taken whole as the name.
    const std::size_t separator = path.find_last_of(u"/\\");
    std::u16string_view name = separator == std::u16string_view::npos ? path : path.substr(separator + 1);
    constexpr std::size_t kRoom = shell::MAX_PATH - 1;
    if (name.size() > kRoom) {
        // With MAX_PATH at 260 the room is 259 units. If the 259th is the first half of a
        // surrogate pair, 258 are kept, so no lone half ends the name.
        const char16_t last = name[kRoom - 1];
        name = name.substr(0, last >= 0xD800 && last <= 0xDBFF ? kRoom - 1 : kRoom);
    }
    // Clearing the whole field supplies the closing NUL, as the copy fills at most kRoom units.
    std::memset(descriptor.cFileName, 0, sizeof descriptor.cFileName);
    std::memcpy(descriptor.cFileName, name.data(), name.size() * sizeof(char16_t));
}

// Makes the description the thread's error information, for the shell to show beside the failure.
void attachErrorInfo(const std::u16string& description, com::DWORD helpContext)
{
    // Failures in here are passed over: the caller still returns its own error code, just without
    // the text.
    com::ComPtr<com::ICreateErrorInfo> created;
    if (com::FAILED(com::CreateErrorInfo(created.put())))
        return;
    (void)created->SetGUID(phone::IPhoneFileUtility::iid);
    (void)created->SetDescription(description.c_str());
    (void)created->SetHelpFile(u"");
    (void)created->SetHelpContext(helpContext);
    if (const auto info = created.as<com::IErrorInfo>())
        (void)com::SetErrorInfo(0, info.get());
}

} // namespace

CAnswerDataReqFileDesc::CAnswerDataReqFileDesc() : CAnswerDataReq(u"FileGroupDescriptorW", com::TYMED_HGLOBAL) {}

com::HRESULT CAnswerDataReqFileDesc::AnswerWithUtility(const com::FORMATETC*, com::STGMEDIUM* medium,
    const CFileEntries& files, com::DWORD, phone::IPhoneFileUtility* utility)
{
    // A failed Stat or a _com_error ends the whole answer with an error code and a text naming the
    // file; other exceptions let the list go on.
    return answer(medium, files, [utility](const CFileEntry& file, shell::FILEDESCRIPTORW& descriptor) {
        const std::u16string_view path = file.path().view();
        try {
            const auto stream = phone::openFileStream(utility, path).as<com::IStream>();
            com::STATSTG stat;
            // The result is tested here rather than raised, so that the message can name the
            // likely cause and the original code is returned.
            const com::HRESULT hr = phone::required(stream.get()).Stat(&stat, com::STATFLAG_NONAME);
            if (com::FAILED(hr)) {
                attachErrorInfo(u"Unable to get stat on KIV File stream " + std::u16string(path) +
                                    u" - most likely reason is that the file is in use by another process",
                    0);
                return hr;
            }
            setSize(descriptor, stat.cbSize.QuadPart);
            // The stream tells no date, so every file gets the phone's first moment.
            setCreationTime(descriptor, 0);
        } catch (const com::_com_error& error) {
            attachErrorInfo(error.Description().str() + u" " + std::u16string(path), error.HelpContext());
            return com::DISP_E_EXCEPTION;
        } catch (...) {
            // The descriptor keeps its name; the shell copies the file without the rest.
        }
        return com::S_OK;
    });
}

com::HRESULT CAnswerDataReqFileDesc::AnswerWithFileSystem(const com::FORMATETC*, com::STGMEDIUM* medium,
    const CFileEntries& files, com::DWORD, phone::IPhoneFileSystem* fileSystem)
{
    return answer(medium, files, [fileSystem](const CFileEntry& file, shell::FILEDESCRIPTORW& descriptor) {
        try {
            // Unlike the answer through the utility, a failure here costs one file its size and
            // date but never the whole list.
            const phone::FileInfo info = phone::getFileInfo(fileSystem, file.path().view());
            setSize(descriptor, info.size);
            setCreationTime(descriptor, info.phoneTime);
        } catch (...) {
            // A file the phone cannot describe keeps only its name.
        }
        return com::S_OK;
    });
}

com::HRESULT CAnswerDataReqFileDesc::answer(com::STGMEDIUM* medium, const CFileEntries& files, const Describe& describe)
{
    *medium = com::STGMEDIUM();
    OwnedBlock block(com::GlobalAlloc(com::GMEM_MOVEABLE, shell::fileGroupDescriptorSize(files.size())));
    if (!block)
        return com::E_OUTOFMEMORY;
    {
        // The inner scope unlocks the block before it is handed over. On an early return the lock,
        // declared after the block, is also released before the block is freed.
        const com::LockedBlock locked(block.get());
        if (!locked.bytes())
            return com::E_OUTOFMEMORY;
        std::memset(locked.bytes(), 0, locked.size());
        const auto count = static_cast<com::DWORD>(files.size());
        std::memcpy(locked.bytes(), &count, sizeof count);
        // The descriptors lie back to back from fgd on, so the one at index 2 starts two
        // descriptor sizes further.
        std::byte* place = locked.bytes() + offsetof(shell::FILEGROUPDESCRIPTORW, fgd);
        for (const CFileEntry& file : files) {
            shell::FILEDESCRIPTORW descriptor{};
            // These flags are the base; each setter that fills a field adds its own flag with |=.
            descriptor.dwFlags = shell::FD_ATTRIBUTES | shell::FD_PROGRESSUI;
            descriptor.dwFileAttributes = shell::FILE_ATTRIBUTE_NORMAL;
            setName(descriptor, file.path().view());
            if (const com::HRESULT hr = describe(file, descriptor); com::FAILED(hr))
                return hr;
            // The write time comes from the file entry, not from the phone, and is therefore added
            // the same way for both answers.
            if (file.modified())
                setWriteTime(descriptor, *file.modified());
            std::memcpy(place, &descriptor, sizeof descriptor);
            place += sizeof descriptor;
        }
    }
    // Reached only once every descriptor is in place. release() gives up ownership, and the null
    // pUnkForRelease leaves the receiver to free the block.
    medium->tymed = com::TYMED_HGLOBAL;
    medium->hGlobal = block.release();
    medium->pUnkForRelease = nullptr;
    return com::S_OK;
}

} // namespace dragdrop
