/*
 * Copies the virtual files of a data object into a host folder, one after the other, and records
 * what became of each. The descriptor block is fetched and checked first; its order gives the
 * index under which the contents of each file are then requested as a stream. A failure on one
 * file is kept as text in its entry and the loop goes on with the next. Files kept because their
 * name was taken can be gone through again later, which fetches the descriptors anew and matches
 * them by index and name.
 */
#include "gui/VirtualFileExport.h"

#include "platform/com/LockedBlock.h"
#include "platform/com/UniqueStgMedium.h"
#include "platform/shell/FileDescriptor.h"
#include "platform/shell/ReplacementFile.h"
#include "platform/win/ClipboardFormat.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace gui {
namespace {

com::FORMATETC requestFor(const char16_t* formatName, com::LONG index, com::DWORD tymed)
{
    com::FORMATETC request;
    request.cfFormat = static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(formatName));
    request.lindex = index;
    request.tymed = tymed;
    return request;
}

// Gives eight hex digits, the highest four bits first (shift 28 down to 0), so leading zeros stay:
// E_UNEXPECTED becomes 0x8000FFFF. The cast to unsigned keeps the sign of a failure code out of
// the shifts.
std::u16string hresultText(com::HRESULT result)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string text = u"0x";
    for (int shift = 28; shift >= 0; shift -= 4)
        text += digits[(static_cast<std::uint32_t>(result) >> shift) & 0xF];
    return text;
}

// The descriptors of the block in order; nothing when the block is shorter than its count says.
std::optional<std::vector<shell::FILEDESCRIPTORW>> readDescriptors(com::HGLOBAL block)
{
    const com::LockedBlock locked(block);
    com::DWORD count = 0;
    if (locked.size() < sizeof count)
        return std::nullopt;
    std::memcpy(&count, locked.bytes(), sizeof count);
    // Dividing the room left by the descriptor size, instead of multiplying the count, cannot
    // overflow however large a count the block claims. The check above keeps the subtraction from
    // wrapping below zero.
    if ((locked.size() - sizeof count) / sizeof(shell::FILEDESCRIPTORW) < count)
        return std::nullopt;
    std::vector<shell::FILEDESCRIPTORW> descriptors(count);
    // The size of a block holding i descriptors is also the offset of descriptor i. Copying the
    // bytes out asks no alignment of the block.
    for (com::DWORD i = 0; i < count; ++i)
        std::memcpy(&descriptors[i], locked.bytes() + shell::fileGroupDescriptorSize(i), sizeof descriptors[i]);
    return descriptors;
}

// The search stops at MAX_PATH, so a name that fills the whole array without a terminator is taken
// as it is and nothing behind it is read.
std::u16string nameOf(const shell::FILEDESCRIPTORW& descriptor)
{
    const char16_t* name = descriptor.cFileName;
    return std::u16string(name, std::find(name, name + shell::MAX_PATH, u'\0'));
}

// Only a plain name stays inside the folder.
bool isPlainName(const std::u16string& name)
{
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"\\/") == std::u16string::npos;
}

// Anything at the path counts, a link (even one that leads nowhere) included.
bool taken(const std::string& hostPath)
{
    struct stat existing {};
    return ::lstat(hostPath.c_str(), &existing) == 0;
}

// A FILETIME counts steps of 100 ns from 1601. 116444736000000000 ticks give 11644473600 seconds
// and so 0, the start of 1970; earlier dates come out negative, and parts of a second are dropped.
std::int64_t secondsSince1970(const com::FILETIME& universal)
{
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    const std::uint64_t ticks = (std::uint64_t{universal.dwHighDateTime} << 32) | universal.dwLowDateTime;
    return static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
}

// Copies the stream from where it stands to its end; the failure, or empty.
std::u16string copyToEnd(com::IStream& stream, shell::ReplacementFile& file)
{
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        com::ULONG read = 0;
        const com::HRESULT result = stream.Read(buffer, sizeof buffer, &read);
        if (com::FAILED(result))
            return u"its contents could not be read (" + hresultText(result) + u")";
        // A successful read of no bytes is the end of the stream. A read shorter than the buffer
        // is not, so just the bytes received are written and the loop goes on.
        if (read == 0)
            return {};
        if (!file.write(buffer, read))
            return u"it could not be written";
    }
}

// Writes one file; the failure, or empty.
std::u16string writeOne(com::IDataObject& data, com::LONG index, const shell::FILEDESCRIPTORW& descriptor,
                        const std::string& hostPath)
{
    const com::FORMATETC request = requestFor(u"FileContents", index, com::TYMED_ISTREAM);
    com::UniqueStgMedium medium;
    const com::HRESULT result = data.GetData(&request, medium.put());
    if (com::FAILED(result))
        return u"its contents could not be had (" + hresultText(result) + u")";
    if (medium->tymed != com::TYMED_ISTREAM || !medium->pstm)
        return u"its contents came in a form that cannot be read";
    // Made only after the stream has been had, so a data object that refuses the contents leaves
    // the folder alone. From here on, each return before commit gives up the new file.
    shell::ReplacementFile file(Lang::Platform::fromUtf8(hostPath), shell::ReplacementFile::Placement::throughLinks);
    if (!file.isOpen())
        return u"it could not be made in the folder";
    if (std::u16string failure = copyToEnd(*medium->pstm, file); !failure.empty())
        return failure;
    // The file keeps the date the phone tells; a date the PC refuses leaves it the time of writing.
    if (descriptor.dwFlags & shell::FD_WRITESTIME)
        static_cast<void>(file.setModificationTime(secondsSince1970(descriptor.ftLastWriteTime)));
    return file.commit() ? std::u16string() : u"it could not be put in place";
}

// The data object's descriptors, or why there are none.
com::HRESULT fetchDescriptors(com::IDataObject& data, std::vector<shell::FILEDESCRIPTORW>& descriptors)
{
    // Index -1 asks for the data as a whole; the descriptor block covers all the files, unlike
    // FileContents, which is asked for one index at a time.
    const com::FORMATETC request = requestFor(u"FileGroupDescriptorW", -1, com::TYMED_HGLOBAL);
    com::UniqueStgMedium medium;
    const com::HRESULT result = data.GetData(&request, medium.put());
    if (com::FAILED(result))
        return result;
    std::optional<std::vector<shell::FILEDESCRIPTORW>> read;
    // The handle is read only once tymed says that the medium holds one. The caller's list is
    // filled on success alone.
    if (medium->tymed != com::TYMED_HGLOBAL || !(read = readDescriptors(medium->hGlobal)))
        return com::E_UNEXPECTED;
    descriptors = std::move(*read);
    return com::S_OK;
}

} // namespace

bool VirtualFileExport::complete() const
{
    return com::SUCCEEDED(descriptorResult) &&
           std::none_of(files.begin(), files.end(), [](const ExportedFile& f) { return f.outcome == ExportedFile::Outcome::failed; });
}

std::vector<std::string> VirtualFileExport::writtenPaths() const
{
    std::vector<std::string> paths;
    for (const ExportedFile& file : files)
        if (file.outcome == ExportedFile::Outcome::written)
            paths.push_back(file.hostPath);
    return paths;
}

VirtualFileExport exportVirtualFiles(com::IDataObject& data, const std::string& hostFolder, const ReplaceQuestion& askReplace)
{
    VirtualFileExport done;
    std::vector<shell::FILEDESCRIPTORW> descriptors;
    done.descriptorResult = fetchDescriptors(data, descriptors);
    if (com::FAILED(done.descriptorResult))
        return done;
    // "/tmp" and "/tmp/" both give "/tmp/"; an empty folder stays empty, so the names are then
    // relative to the working directory and not to the root.
    const std::string folder = hostFolder.empty() || hostFolder.back() == '/' ? hostFolder : hostFolder + "/";
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        ExportedFile file;
        file.index = i;
        file.name = nameOf(descriptors[i]);
        // The entry keeps its default outcome, failed, and an empty hostPath, since no path is
        // built from a refused name.
        if (!isPlainName(file.name)) {
            file.failure = u"its name is not a plain file name";
            done.files.push_back(std::move(file));
            continue;
        }
        file.hostPath = folder + Lang::Platform::toUtf8(file.name);
        // The question is asked only when the name is taken. If two descriptors carry the same
        // name, the second finds the file the first one wrote and is asked about or kept like any
        // other.
        if (taken(file.hostPath) && !(askReplace && askReplace(file.hostPath))) {
            file.outcome = ExportedFile::Outcome::kept;
        } else {
            file.failure = writeOne(data, static_cast<com::LONG>(i), descriptors[i], file.hostPath);
            file.outcome = file.failure.empty() ? ExportedFile::Outcome::written : ExportedFile::Outcome::failed;
        }
        done.files.push_back(std::move(file));
    }
    return done;
}

// Goes only through entries marked kept and updates them in place. The question is called without
// a test for null, so it has to be set whenever an entry was kept.
void replaceKeptFiles(com::IDataObject& data, VirtualFileExport& done, const ReplaceQuestion& askReplace)
{
    std::vector<shell::FILEDESCRIPTORW> descriptors;
    for (ExportedFile& file : done.files) {
        if (file.outcome != ExportedFile::Outcome::kept || !askReplace(file.hostPath))
            continue;
        // Fetched at the first yes and reused for the later files. After a failed fetch the list
        // is empty, so this file fails below and the next yes tries again.
        if (descriptors.empty() && com::FAILED(fetchDescriptors(data, descriptors)))
            descriptors.clear();
        // The data object may list other files by now; index and name must both match, or the
        // contents of a different file would be written over this one.
        if (file.index >= descriptors.size() || nameOf(descriptors[file.index]) != file.name) {
            file.outcome = ExportedFile::Outcome::failed;
            file.failure = u"the data no longer offers it";
            continue;
        }
        file.failure = writeOne(data, static_cast<com::LONG>(file.index), descriptors[file.index], file.hostPath);
        file.outcome = file.failure.empty() ? ExportedFile::Outcome::written : ExportedFile::Outcome::failed;
    }
}

} // namespace gui
